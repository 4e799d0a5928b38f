-- Audio events: the numbers that the server's sound and music packets carry, and the names by
-- which sound and music packs list their files. A server that plays more events sends its own
-- copy of this file.

-- Event names, numbered from 0 in this order.
__sound_names = {
  "thunder", "bell", "page", "warning", "rain_soft", "rain_storm", "snow_soft", "snow_storm",
  "browse", "browse_book", "inventory", "ambient_fire", "ambient_fireplace",
}
__music_names = {
  "title", "town_generic", "account", "tomb", "tomb_insanity",
}

-- Looks a name up in a list of names; -1 when it has none.
function __audio_index(list, name)
  local i = 1
  while i <= getn(list) do
    if list[i] == name then return i - 1 end
    i = i + 1
  end
  return -1
end

-- The name of an event number; an empty text when there is none.
function __audio_name(list, n)
  if type(n) ~= "number" or n < 0 or n >= getn(list) then return "" end
  return list[n + 1]
end

function get_sound_index(name) return __audio_index(__sound_names, name) end
function get_music_index(name) return __audio_index(__music_names, name) end
function get_sound_name(n) return __audio_name(__sound_names, n) end
function get_music_name(n) return __audio_name(__music_names, n) end
