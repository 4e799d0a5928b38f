// Items: the record, the pack, the equipment and the containers, and the numbers that name them.
#pragma once

#include "state/worldpos.h"

#include <array>
#include <cstdint>
#include <string>

/// Scripts see these members by name. The client itself uses the first group.
struct object_type {
    std::uint8_t tval{}, sval{}; ///< Class, and kind within the class.
    std::int32_t pval{};
    std::uint8_t number{};
    std::int16_t weight{}; ///< Of one item, in tenths of a pound.
    std::uint8_t attr{};
    std::int16_t xtra1{}, xtra2{}, xtra3{}, xtra4{}, xtra5{}, xtra6{}, xtra7{}, xtra8{}, xtra9{};
    std::int8_t uses_dir{};
    std::uint16_t name1{}, ident{};
    /// The item's weight is drawn in grey: 8 (the bit as the packet carries it) or 0. Hidden from
    /// scripts.
    std::int32_t weight_dimmed{};

    std::int32_t owner{};
    std::int16_t level{}, k_idx{};
    worldpos wpos;
    std::uint8_t iy{}, ix{};
    std::int32_t bpval{};
    std::uint8_t discount{};
    std::uint16_t name2{};
    std::int32_t name3{};
    std::int16_t to_h{}, to_d{}, to_a{}, ac{};
    std::uint8_t dd{}, ds{};
    std::int32_t timeout{}, note{};
};

/// The pack's slots come first, then its overflow slot, then the equipment.
inline constexpr int INVEN_PACK = 23;
inline constexpr int INVEN_WIELD = 24;
inline constexpr int INVEN_TOTAL = 38;

/// The letter that picks a slot: the pack from 'a', the equipment from 'a' again, and a
/// container's slots from 'a' by their index.
constexpr char inven_slot_letter(int slot) {
    return static_cast<char>('a' + (slot >= INVEN_WIELD ? slot - INVEN_WIELD : slot));
}

inline constexpr int MAX_CONTAINERS = 24;
inline constexpr int CONTAINER_SLOTS = 24;

// An item number is a slot of `inventory`, or names a slot of a container from 100 on.
inline constexpr int NO_ITEM = -1;
inline constexpr int CONTAINER_STRIDE = 100;

constexpr int container_item(int container, int slot) {
    return CONTAINER_STRIDE * (container + 1) + slot;
}
constexpr bool is_in_container(int item) {
    return item >= CONTAINER_STRIDE;
}
constexpr int container_of(int item) {
    return item / CONTAINER_STRIDE - 1;
}
constexpr int slot_of(int item) {
    return item % CONTAINER_STRIDE;
}

/// Null for a number that names no slot.
object_type* item_at(int item);
std::string* item_name_at(int item);

/// The realm of a book of this class, or -1.
int tval_to_book_index(int tval);

/// Whether the item can be wielded or worn.
bool object_tval_flag_test(const object_type& item);

// ---- What the item packets keep beside the items

/// Where a name from the server held its marker (0 for none), and the marker's length value.
struct NameMark {
    int position = 0;
    int length = 0;
};

/// Names are kept to this many bytes.
inline constexpr std::size_t ITEM_NAME_MAX = 159;

/// The container whose contents the item screens show, or the pack.
inline constexpr int MAIN_PACK = -1;

struct ItemsState {
    std::array<object_type, INVEN_TOTAL> inventory{};
    std::array<std::string, INVEN_TOTAL> inventory_name{};
    /// Row n holds the contents of the container in pack slot n.
    std::array<std::array<object_type, CONTAINER_SLOTS>, MAX_CONTAINERS> subinventory{};
    std::array<std::array<std::string, CONTAINER_SLOTS>, MAX_CONTAINERS> subinventory_name{};
    std::array<NameMark, INVEN_TOTAL> inventory_name_mark{};
    std::array<std::array<NameMark, CONTAINER_SLOTS>, MAX_CONTAINERS> subinventory_name_mark{};
    /// By equipment slot from the weapon on: how many items of a set it completes.
    std::array<std::uint8_t, INVEN_TOTAL - INVEN_WIELD> equip_set_index{};
    /// The weapon slot reported itself "(unavailable)": the next slot holds only a shield.
    bool weapon_slot_unavailable = false;
    /// The pack slot that the server marked as newest, or NO_ITEM.
    int marked_item = NO_ITEM;
    /// The last floor-item line.
    std::string floor_item_name{};
    /// The container item activated last without a direction, or NO_ITEM.
    int container_activation_item = NO_ITEM;
    /// The `screen_save_depth` at which the item screens show on the main window; 0 when closed.
    int inven_screen_depth = 0;
    int equip_screen_depth = 0;
    int subinventory_open = MAIN_PACK;
};
inline ItemsState items_state;

inline std::array<object_type, INVEN_TOTAL>& inventory = items_state.inventory;
inline std::array<std::string, INVEN_TOTAL>& inventory_name = items_state.inventory_name;
inline std::array<std::array<object_type, CONTAINER_SLOTS>, MAX_CONTAINERS>& subinventory =
    items_state.subinventory;
inline std::array<std::array<std::string, CONTAINER_SLOTS>, MAX_CONTAINERS>& subinventory_name =
    items_state.subinventory_name;
inline std::array<NameMark, INVEN_TOTAL>& inventory_name_mark = items_state.inventory_name_mark;
inline std::array<std::array<NameMark, CONTAINER_SLOTS>, MAX_CONTAINERS>& subinventory_name_mark =
    items_state.subinventory_name_mark;
inline std::array<std::uint8_t, INVEN_TOTAL - INVEN_WIELD>& equip_set_index =
    items_state.equip_set_index;
inline bool& weapon_slot_unavailable = items_state.weapon_slot_unavailable;
inline int& marked_item = items_state.marked_item;
inline std::string& floor_item_name = items_state.floor_item_name;
inline int& container_activation_item = items_state.container_activation_item;
inline int& inven_screen_depth = items_state.inven_screen_depth;
inline int& equip_screen_depth = items_state.equip_screen_depth;
inline int& subinventory_open = items_state.subinventory_open;

/// Everything above as at start-up.
inline void reset_items_state() {
    items_state = {};
}
