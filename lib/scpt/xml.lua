-- A small reader of XML text, for the meta server's list. xml_parse(text) gives an element with
-- the top-level elements as its children: every element is a table with `name`, `attr` (its
-- attributes by name), `text` (the text directly inside it) and its child elements at 1 to n.
-- Declarations, comments and processing instructions are skipped; there is no validation.

__xml_entities = { lt = "<", gt = ">", amp = "&", quot = "\"", apos = "'" }

function xml_unescape(s)
  return gsub(s, "&(%a+);", function(name)
    local c = %__xml_entities[name]
    if c then return c end
    return "&" .. name .. ";"
  end)
end

function xml_attributes(s)
  local attr = {}
  gsub(s, "([%w_:%-]+)%s*=%s*\"([^\"]*)\"", function(k, v) %attr[k] = xml_unescape(v) end)
  gsub(s, "([%w_:%-]+)%s*=%s*'([^']*)'", function(k, v) %attr[k] = xml_unescape(v) end)
  return attr
end

function xml_new_element(name, attrs)
  return { name = name, attr = xml_attributes(attrs), text = "", n = 0 }
end

function xml_parse(text)
  text = gsub(text, "<!%-%-.-%-%->", "")
  text = gsub(text, "<[!?][^>]*>", "")
  local root = xml_new_element("", "")
  local open = { root }
  local pos = 1
  while 1 do
    local s, e, close, name, attrs, empty = strfind(text, "<(/?)([%w_:%-]+)(.-)(/?)>", pos)
    if not s then break end
    local top = open[getn(open)]
    top.text = top.text .. xml_unescape(strsub(text, pos, s - 1))
    if close == "/" then
      if getn(open) > 1 then tremove(open) end
    else
      local element = xml_new_element(name, attrs)
      tinsert(top, element)
      if empty ~= "/" then tinsert(open, element) end
    end
    pos = e + 1
  end
  return root
end

-- The text of the first child element with this name, or an empty text.
function xml_child_text(element, name)
  local i = 1
  while i <= element.n do
    if element[i].name == name then return element[i].text end
    i = i + 1
  end
  return ""
end
