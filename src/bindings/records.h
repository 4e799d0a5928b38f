// The client records that scripts see, by the type names they see them under.
#pragma once

#include "bindings/members.h"
#include "common/version.h"
#include "state/items.h"
#include "state/player.h"
#include "state/spell_tables.h"
#include "state/worldpos.h"

namespace bind {

// Naming a type here also makes it a Record, so members of that type are pushed as references in
// place and assigned as whole copies. The text is the key under which usertype_tag finds the
// type's tag, so it has to equal the registered name.
template <>
inline constexpr const char* record_name<version_type> = "version_type";
template <>
inline constexpr const char* record_name<object_type> = "object_type";
template <>
inline constexpr const char* record_name<worldpos> = "worldpos";
template <>
inline constexpr const char* record_name<player_type> = "player_type";
template <>
inline constexpr const char* record_name<hostile_type> = "hostile_type";
template <>
inline constexpr const char* record_name<skill_player> = "skill_player";
template <>
inline constexpr const char* record_name<player_list_type> = "player_list_type";
template <>
inline constexpr const char* record_name<spell_type> = "spell_type";
template <>
inline constexpr const char* record_name<school_type> = "school_type";

} // namespace bind
