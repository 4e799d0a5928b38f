-- The meta server's list of game servers, drawn for the player to choose one by its letter. The
-- list is XML text (read by xml.lua):
--
--   <meta>
--     <server url="host name" port="18348">
--       <notes>a line about the server</notes>
--       <player>a name</player> ...
--     </server> ...
--   </meta>
--
-- A server element may also stand alone or inside any other element. At most 26 are listed.

__meta_most = 26
__meta_default_port = 18348
__meta_ping_column = 66
__meta_pings = {}

function meta_collect(element, list)
  local i = 1
  while i <= element.n do
    local child = element[i]
    if child.name == "server" then
      if getn(list) < __meta_most then tinsert(list, child) end
    else
      meta_collect(child, list)
    end
    i = i + 1
  end
end

function meta_servers(text)
  local list = { n = 0 }
  meta_collect(xml_parse(text), list)
  return list
end

function meta_host(server)
  return server.attr.url or server.attr.host or ""
end

function meta_port(server)
  return tonumber(server.attr.port or "") or __meta_default_port
end

function meta_players(server)
  local count, i = 0, 1
  while i <= server.n do
    if server[i].name == "player" then count = count + 1 end
    i = i + 1
  end
  return count
end

function meta_draw_ping(i)
  local ms = __meta_pings[i]
  if not ms or not c_prt then return end
  local text = "     "
  if ms == -2 then text = "  ..."
  elseif ms >= 0 then text = format("%4dms", ms) end
  c_prt(TERM_L_GREEN, text, i + 2, __meta_ping_column)
end

function meta_display(text)
  local list = meta_servers(text)
  if c_prt then
    c_prt(TERM_L_BLUE, "Choose a server by its letter; Q to type a name, ESC to quit.", 0, 1)
    local i = 1
    while i <= getn(list) do
      local server = list[i]
      local line = format("%s) %s:%d", strchar(96 + i), meta_host(server), meta_port(server))
      c_prt(TERM_WHITE, strsub(line, 1, 40), i + 1, 1)
      c_prt(TERM_SLATE, format("%2d playing  %s", meta_players(server), strsub(xml_child_text(server, "notes"), 1, 22)), i + 1, 42)
      meta_draw_ping(i - 1)
      i = i + 1
    end
  end
  return getn(list)
end

function meta_get(text, n)
  local server = meta_servers(text)[n + 1]
  if not server then return "", 0 end
  return meta_host(server), meta_port(server)
end

function meta_add_ping(n, ms)
  __meta_pings[n] = ms
  meta_draw_ping(n)
  return 0
end
