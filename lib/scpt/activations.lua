-- What activating an artifact does, by artifact number, for the artifact lore. The server knows
-- its artifacts; until it sends its own copy of this file no artifact has a description.

__activation_info = {}

function get_activation_info(k)
  local text = __activation_info[k]
  if text then return text end
  return ""
end
