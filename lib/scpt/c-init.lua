-- Run once the server's kind is known (RPG_SERVER and the others are set). The server's own copy
-- of this file defines its schools of magic, its spells and the functions that the spell menus,
-- character creation and the macro wizard ask; this one answers them all with "nothing".

__schools_num = 0
__tmp_spells_num = 0
__tmp_spells = {}
__pre_exec_extra = 0
__pre_exec_item = 0

function finish_school(i) end
function finish_spell(i) end

-- Books and spells.
function book_spells_num2(item, book) return 0 end
function spell_x2(item, book, x, pos) return -1 end
function print_book2(x, item, book, y) return 1 end
function print_spell_desc(spell, row) end
function is_ok_spell(x, spell) return 0 end
function is_ok_spell2(x, spell) return 0 end
function get_spellname_in_book(item, pos) return "" end
function find_spell_from_item(item, pos, name) return -1 end
function get_monster_spell_info(a, b, c, d, e) return "" end
function pre_exec_spell_dir(spell) return 0 end
function pre_exec_spell_extra(spell) return 0 end
function pre_exec_spell_item(spell) return 0 end

-- Runes: with no runes to choose, every choice is complete at once.
function rcraft_end(flags) return 1 end
function rcraft_com(flags) return "" end
function rcraft_max(flags) return 0 end
function rcraft_bit(flags, choice) return 0 end
function rcraft_prt(flags, a, b) return 0 end
function rcraft_dir(flags) return 0 end

-- Examples for the macro wizard.
function get_class_spellt(class) return "" end
function get_class_spellnt(class) return "" end
function get_class_mimict(class) return "" end
function get_class_mimicnt(class) return "" end

-- Character creation: no descriptions and no blows preview.
function get_race_diz(name, line) return "" end
function get_class_diz(name, line) return "" end
function get_trait_diz(name, line) return "" end
function get_class_bpr2(name, a, b, c) return "N" end
function get_class_bpr_tablesize() return "0" end
function get_class_bpr(name, row) return "0D0B0" end
function get_class_bpr3(name, a, b) return "" end
