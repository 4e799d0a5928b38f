// The chapter search: the rules that take a typed topic to a chapter heading or a text to find,
// and the headings and references of the guide itself.
#include "menus/guide_chapters.h"
#include "menus/guide_topic.h"

#include "common/text.h"
#include "state/guide_index.h"
#include "state/technique_names.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>

namespace {

using namespace guide;

// Turns a typed topic into a ChapterTarget, either a heading to look up or a text to find, and
// locates headings among the guide's lines. chapter_search_target() sends input that doesn't begin
// with a letter to code_target(); other input passes through the fixed rule tables, the names in
// guide_index and final_rules(), until one of them has an answer. The tables share one input
// string, which a go_on rule rewrites, so the order of tables and rules is part of the behaviour.
// find_guide_heading() compares blanks, dashes and brackets exactly, so headings must be built in
// the shape the guide uses.
enum class Then { go_on, text, strict, strict_from_start, text_from_start, heading };

// With go_on the result becomes the new input for the rules that follow; with any other value it
// is the final answer and later rules aren't asked.
struct ChapterRule {
    bool (*applies)(const Topic&);
    std::string_view result;
    Then then;
};

// The first table to see the input. Rules that pair a beginning with lies_in() take a shortened
// word but no different one: "enlight" is a piece of "Enlightened:", "enlarge" is not.
constexpr std::array chapter_rules{
    ChapterRule{[](const Topic& t) { return t.is("about"); }, "introduction", Then::go_on},
    ChapterRule{[](const Topic& t) { return t.is("ac") || (t.has("armo") && t.has("clas")); },
                "armour class", Then::go_on},
    ChapterRule{[](const Topic& t) { return t.is("tc"); }, "treasure class", Then::go_on},
    ChapterRule{[](const Topic& t) { return t.is("am"); }, "anti-magic", Then::go_on},
    ChapterRule{[](const Topic& t) {
                    // A bag must be the whole topic here, so that "trap kit bag" can reach its own
                    // rule further down.
                    return t.is_any({"bag", "bags"}) ||
                           t.has_any({"container", "subinv", "sub-inv", "sub inv"});
                },
                "Subinventory:", Then::strict},
    ChapterRule{[](const Topic& t) { return t.is("update"); }, "updating", Then::go_on},
    ChapterRule{[](const Topic& t) { return t.has("auto") && t.has("ret") && !t.has("/auto"); },
                "auto-ret", Then::go_on},
    ChapterRule{[](const Topic& t) { return t.has("weap") && t.has_any({"clas", "typ"}); },
                "weapon types", Then::go_on},
    ChapterRule{[](const Topic& t) {
                    // Three characters are the least accepted, so "obt" is enough but "in", also a
                    // piece of the word, is not.
                    return (t.lies_in("obtaining ") && t.text.size() >= 3) || t.has("chemic");
                },
                "OBTAINING CHEMICALS/INGREDIENTS", Then::strict},
    ChapterRule{[](const Topic& t) {
                    // Five characters are asked for so that "char" isn't taken for charges.
                    // Excluding "preci" keeps "precision" out, which holds "reci" as well.
                    return (t.lies_in("charges") && t.text.size() >= 5 && !t.has("re")) ||
                           (t.has("reci") && !t.has("preci"));
                },
                "CHARGE TYPE", Then::strict},
    ChapterRule{[](const Topic& t) { return t.has("xp") && t.has_any({"table", "tabl", "tab"}); },
                "Experience Points Table", Then::go_on},
    ChapterRule{[](const Topic& t) { return t.has("demo") && t.has("char"); }, "Demolition Charges",
                Then::go_on},
    ChapterRule{[](const Topic& t) { return t.starts("demol") && !t.has("char"); }, "DEMOLITIONIST",
                Then::strict_from_start},
    ChapterRule{[](const Topic& t) { return t.has("load") && t.has_any({"trap", "kit"}); },
                "Trap kit load", Then::go_on},
    ChapterRule{[](const Topic& t) {
                    // A kit together with a bag is left to the next rule: "trap kit" leads to
                    // "ABOUT TRAP KITS:", "trap kit bag" to "Trap Kit Bag". "monster trap" is
                    // taken here through "mon".
                    return t.has("trap") && ((t.has("kit") && !t.has("bag")) || t.has("mon"));
                },
                "ABOUT TRAP KITS:", Then::strict},
    ChapterRule{[](const Topic& t) { return t.has_any({"trap", "kit"}) && t.has("bag"); },
                "Trap Kit Bag", Then::text},
    ChapterRule{[](const Topic& t) {
                    // The whole topic must be a piece of "table" for the second test, so "tab"
                    // alone gives the race table but a longer phrase that ends in "table" does not
                    // pass it.
                    return (t.has_any({"race", "racial"}) && t.bonus_table()) ||
                           (t.lies_in("table") && t.text.size() >= 3);
                },
                "Race        STR", Then::text},
    ChapterRule{[](const Topic& t) { return t.has("class") && t.bonus_table(); },
                "Class         STR", Then::text},
    ChapterRule{[](const Topic& t) { return t.is("pfe"); }, "Protection from evil", Then::go_on},
    ChapterRule{[](const Topic& t) { return t.is("rll"); }, "RESTORE LIFE LEVELS", Then::strict},
    ChapterRule{[](const Topic& t) { return t.is("wor"); }, "WORD OF RECALL", Then::strict},
    ChapterRule{[](const Topic& t) { return t.is("slaying"); }, "WEAPONS OF SLAYING", Then::strict},
    ChapterRule{[](const Topic& t) { return t.is("nothing"); }, "WEAPONS OF NOTHINGNESS",
                Then::strict},
    ChapterRule{[](const Topic& t) { return t.is("morgul"); }, "WEAPONS OF MORGUL", Then::strict},
    ChapterRule{[](const Topic& t) { return t.has("amm") && t.has("mag"); }, "MAGIC AMMUNITION",
                Then::strict},
    ChapterRule{[](const Topic& t) { return t.has("amm") && t.has("sil"); }, "SILVER AMMUNITION",
                Then::strict},
    ChapterRule{[](const Topic& t) { return t.has("amm") && t.has("eth"); }, "ETHEREAL AMMUNITION",
                Then::strict},
    ChapterRule{[](const Topic& t) { return t.starts("enl") && t.lies_in("Enlightened:"); },
                "ENLIGHTENED:", Then::strict_from_start},
    ChapterRule{[](const Topic& t) { return t.starts("cor") && t.lies_in("Corrupted:"); },
                "CORRUPTED:", Then::strict_from_start},
    ChapterRule{[](const Topic& t) { return t.starts("trai") && t.lies_in("traits:"); },
                "Table of their traits:", Then::strict_from_start},
    ChapterRule{[](const Topic& t) { return t.is_any({"cloak", "cloaking"}); }, "'cloaking mode'",
                Then::text_from_start},
    ChapterRule{[](const Topic& t) { return (t.starts("black") && t.has("brea")) || t.is("bb"); },
                "nazgul", Then::go_on},
    ChapterRule{[](const Topic& t) { return t.has("art") && t.has("cre"); }, "Artifact creation",
                Then::go_on},
    ChapterRule{[](const Topic& t) { return t.is_any({"stats", "stat"}); }, "Attributes",
                Then::go_on},
    ChapterRule{[](const Topic& t) { return t.is_any({"str", "strength"}); }, "Strength (STR)",
                Then::text},
    ChapterRule{[](const Topic& t) { return t.is_any({"int", "intelligence"}); },
                "Intelligence (INT)", Then::text},
    ChapterRule{[](const Topic& t) { return t.is_any({"wis", "wisdom"}); }, "Wisdom (WIS)",
                Then::text},
    ChapterRule{[](const Topic& t) { return t.is_any({"dex", "dexterity"}); }, "Dexterity (DEX)",
                Then::text},
    ChapterRule{[](const Topic& t) { return t.is_any({"con", "constitution"}); },
                "Constitution (CON)", Then::text},
    ChapterRule{[](const Topic& t) { return t.is_any({"chr", "charisma"}); }, "Charisma (CHR)",
                Then::text},
    ChapterRule{[](const Topic& t) { return t.starts("abi"); }, "Abilities", Then::go_on},
};

constexpr std::array late_chapter_rules{
    ChapterRule{[](const Topic& t) {
                    // The exclusion keeps "install" and "installation" from being sent to the
                    // temple, since both hold "inst".
                    return (t.has("inst") && !t.has("install")) || (t.has("auto") && t.has("res"));
                },
                "Temple  ", Then::text},
};

/// "Ung" at the start or after a blank.
bool has_word_ung(const Topic& t) {
    // A plain search would also find these letters inside "dungeon". Position 0 is tested first,
    // so the character before the text is never read, and an empty text gives false.
    for (std::size_t at = 0; at < t.text.size(); ++at)
        if ((at == 0 || t.text[at - 1] == ' ') && starts_with_nocase(t.text.substr(at), "Ung"))
            return true;
    return false;
}

// The blanks that end most results matter to find_guide_heading(), which compares the start of a
// line: "Bree  " passes over a sentence that begins "Bree is". Short forms such as "sl" and "of"
// are compared as whole topics, because they occur inside many words.
constexpr std::array dungeon_rules{
    ChapterRule{[](const Topic& t) {
                    // "strain" holds "train", hence the exclusion.
                    return t.is_any({"Bree", "tt"}) || t.has("Barrow") ||
                           (t.has("Train") && t.has("Tow") && !t.has("strain"));
                },
                "Bree  ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has_any({"Gond", "Mord"}) || t.is("mor"); },
                "Gondolin  ", Then::heading},
    ChapterRule{[](const Topic& t) {
                    return t.has_any({"Minas", "Anor", "Paths", "Path of "}) || t.is("potd");
                },
                "Minas Anor  ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has_any({"Loth", "Dunmire"}) || t.is("Dun"); },
                "Lothlorien  ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Khaz"); }, "Khazad-dum  ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Fate") || t.is("df"); }, "Death Fate   ",
                Then::heading},
    ChapterRule{[](const Topic& t) { return t.has_any({"Mandos", "Halls"}) || t.is("hom"); },
                "The Halls of Mandos   ", Then::heading},
    ChapterRule{[](const Topic& t) { return (t.has("Orc") && t.has("Cav")) || t.is("oc"); },
                "The Orc Cave   ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Mirk") || t.is("mw"); }, "Mirkwood   ",
                Then::heading},
    ChapterRule{[](const Topic& t) { return (t.has("Old") && t.has("For")) || t.is("of"); },
                "The Old Forest   ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Helc") || t.is("hc"); }, "The Helcaraxe   ",
                Then::heading},
    ChapterRule{[](const Topic& t) {
                    // Without the exclusion "clairvoyance" would lead to the lair, as it holds
                    // "lair".
                    return t.has("Sandw") || (t.has("Lair") && !t.has("clair")) ||
                           t.is_any({"swl", "sl"});
                },
                "The Sandworm Lair   ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Heart") || t.is("hote"); },
                "The Heart of the Earth   ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Maze"); }, "The Maze   ", Then::heading},
    ChapterRule{[](const Topic& t) {
                    // "cirith ung" and "ungol" are accepted, while "ungoliant" is kept out because
                    // it begins with "Ungoli".
                    return t.has("Ciri") || (has_word_ung(t) && !t.has("Ungoli")) || t.is("cu");
                },
                "Cirith Ungol   ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Rhun") || t.is("lor"); }, "The Land of Rhun   ",
                Then::heading},
    ChapterRule{[](const Topic& t) { return t.has_any({"Moria", "Mines"}) || t.is("mom"); },
                "The Mines of Moria   ", Then::heading},
    ChapterRule{
        [](const Topic& t) { return t.count_of({"Smal", "Wate", "Cav"}) >= 2 || t.has("SWC"); },
        "The Small Water Cave   ", Then::heading},
    ChapterRule{[](const Topic& t) {
                    // "ruins" passes, "ruination" does not.
                    return t.has("Subm") || (t.has("Ruin") && !t.has("Ruina")) || t.is("sr");
                },
                "Submerged Ruins   ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has_any({"Illu", "Cast"}) || t.is("ic"); },
                "The Illusory Castle   ", Then::heading},
    ChapterRule{
        [](const Topic& t) { return t.count_of({"Sacr", "Land", "Mou"}) >= 2 || t.is("slom"); },
        "The Sacred Land of Mountains   ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Ereb"); }, "Erebor   ", Then::heading},
    ChapterRule{[](const Topic& t) { return t.is_any({"Dol", "dg"}) || t.has("Guld"); },
                "Dol Guldur   ", Then::heading},
    ChapterRule{[](const Topic& t) {
                    // "mountain" and "doomed" hold the two words, so each has its own exclusion;
                    // "doom" alone is enough.
                    return (t.has("Moun") && !t.has("Mounta")) ||
                           (t.has("Doom") && !t.has("Doome")) || t.is("mtd");
                },
                "Mount Doom   ", Then::heading},
    ChapterRule{[](const Topic& t) { return (t.has("Clou") && t.has("Pla")) || t.is("cp"); },
                "The Cloud Planes   ", Then::heading},
    ChapterRule{[](const Topic& t) { return (t.has("Neth") && t.has("Rea")) || t.is("nr"); },
                "Nether Realm   ", Then::heading},
    ChapterRule{[](const Topic& t) {
                    // Two of the four pieces are needed, so "deep dive" is accepted but "iron" or
                    // "deep" alone goes on to the later rules.
                    return t.is_any({"IDDC", "Ironman Deep Dive Challenge"}) ||
                           t.count_of({"Iron", "Deep", "Dive", "Chal"}) >= 2;
                },
                "Ironman Deep Dive Challenge (IDDC)", Then::heading},
    ChapterRule{[](const Topic& t) {
                    return t.is_any({"HT", "HL"}) || t.has_any({"Highla", "Tourn"}) ||
                           (t.has("Hi") && t.has("Tou"));
                },
                "Highlander Tournament", Then::heading},
    ChapterRule{[](const Topic& t) { return t.is("AMC") || t.has("Arena"); },
                "Arena Monster Challenge", Then::heading},
    ChapterRule{[](const Topic& t) {
                    return t.is_any({"DK", "Dungeon Keeper"}) || t.has("Keeper") ||
                           (t.has("Dun") && t.has("Kee"));
                },
                "Dungeon Keeper", Then::heading},
    ChapterRule{[](const Topic& t) {
                    // Has to stay ahead of the rule for item orders, which takes any topic with
                    // "orders" in it.
                    return t.is_any({"XO", "Extermination Orders"}) || t.has("Extermination") ||
                           (t.has("Ex") && t.has("ord"));
                },
                "Extermination orders", Then::heading},
    ChapterRule{[](const Topic& t) { return t.has("Halloween"); }, "Halloween", Then::heading},
    ChapterRule{[](const Topic& t) { return t.is_any({"Christmas", "xmas"}); }, "Christmas",
                Then::heading},
    ChapterRule{[](const Topic& t) {
                    // Two words are needed because "eve" alone is also part of "level".
                    return t.has("nye") || (t.has("New") && t.has_any({"Year", "Eve"})) ||
                           (t.has("Year") && t.has("Eve"));
                },
                "New year's eve", Then::heading},
    ChapterRule{[](const Topic& t) { return t.is("ma"); }, ".Martial Arts", Then::heading},
    ChapterRule{[](const Topic& t) {
                    // "ord" counts only together with "Item", since "sword" holds it too: "item
                    // order" passes, "sword" does not.
                    return t.is("Io") || t.has("orders") || (t.has("ord") && t.has("Item"));
                },
                "Item orders", Then::text},
};

// The third value of a text target is set for the strict forms and the fourth for those that
// search from the start. go_on has no target of its own and gives the empty one, which elsewhere
// stands for nothing found.
ChapterTarget target_of(std::string_view text, Then then) {
    switch (then) {
    case Then::text: return {ChapterTarget::Kind::text, std::string(text)};
    case Then::strict: return {ChapterTarget::Kind::text, std::string(text), true};
    case Then::strict_from_start: return {ChapterTarget::Kind::text, std::string(text), true, true};
    case Then::text_from_start: return {ChapterTarget::Kind::text, std::string(text), false, true};
    case Then::heading: return {ChapterTarget::Kind::heading, std::string(text)};
    case Then::go_on: break;
    }
    return {};
}

/// Runs the rules over the input; a rule that goes on rewrites it for the later ones.
std::optional<ChapterTarget> run_chapter_rules(std::span<const ChapterRule> rules,
                                               std::string& input) {
    for (const ChapterRule& rule : rules) {
        // The topic is built anew for each rule, because an earlier one may have rewritten the
        // input: "bb" becomes "nazgul", and the rules below it test "nazgul".
        if (!rule.applies(Topic{input})) continue;
        if (rule.then != Then::go_on) return target_of(rule.result, rule.then);
        input = rule.result;
    }
    // The caller's input keeps the rewriting, so the next table and the name lookup go on from
    // there.
    return std::nullopt;
}

ChapterTarget heading(std::string text) {
    return {ChapterTarget::Kind::heading, std::move(text)};
}

// find_guide_heading() treats this bracketed form as a chapter code and searches for it in a
// different way from other headings.
std::string chapter_heading(const guide_chapter& chapter) {
    return "(" + chapter.code + ")";
}

// A name of one word gets two blanks after it so that it can't match a longer name: for "Fire" the
// heading is "    Fire  ", which a line with "    Fire Bolt" doesn't start with. The four blanks
// in front make the lookup respect the indentation.
std::string spell_heading(std::string_view name) {
    std::string heading = "    " + std::string(name);
    if (!contains(name, ' ')) heading += "  ";
    return heading;
}

// Drops a closing dash and the character before it, so "Conveyance -" can be matched by typing
// "Conveyance". The heading still uses the full name. The size test keeps the subtraction from
// wrapping around for a lone "-".
std::string_view school_key(std::string_view name) {
    return name.ends_with('-') && name.size() >= 2 ? name.substr(0, name.size() - 2) : name;
}

/// The topic names that the scripts supplied. Nothing when none matches.
struct NameLookup {
    std::optional<ChapterTarget> found;
    // Points into guide_index.chapters and owns nothing, so it is valid while that list stays
    // unchanged. It is left to final_rules(), where several fixed topics go before it.
    const guide_chapter* chapter_starting = nullptr;
};

// Compares in three passes, from equal through starting with the input to containing it, so a
// closer match wins over a looser one of another group. Within a pass the order of the groups
// decides, and within a group the first name listed.
NameLookup look_up_names(const Topic& t) {
    const guide_index_type& g = guide_index;
    NameLookup result;
    // Returns a pointer into the list itself, or null when no name passes.
    const auto first = [](const std::vector<std::string>& names, auto test) {
        const auto it = std::ranges::find_if(names, test);
        return it == names.end() ? nullptr : &*it;
    };

    // Equal to the input.
    if (auto s = first(g.schools, [&](auto& n) { return t.is(school_key(n)); }))
        return {heading("- " + *s)};
    // Skills can be listed with a leading '+' or '.', which the player may leave out: "Combat"
    // finds "+Combat". The heading keeps the mark.
    if (auto s = first(g.skills, [&](const std::string& n) {
            return t.is(n) || ((n.starts_with('+') || n.starts_with('.')) && t.is(slice(n, 1)));
        }))
        return {heading(*s)};
    // The match is on the title, but the heading is made from the code, as chapters are looked up
    // by code.
    if (auto c = std::ranges::find_if(g.chapters, [&](auto& c) { return t.is(c.title); });
        c != g.chapters.end())
        return {heading(chapter_heading(*c))};
    if (auto s = first(g.spells, [&](auto& n) { return t.is(n); }))
        return {heading(spell_heading(*s))};

    // Starting with the input.
    const auto starts = [&](const std::string& n) { return starts_with_nocase(n, t.text); };
    if (auto s = first(g.races, starts)) return {heading("- " + *s)};
    if (auto s = first(g.classes, starts)) return {heading("- " + *s)};
    if (auto s = first(g.skills, starts)) return {heading(*s)};
    std::optional<ChapterTarget> provisional;
    if (auto s = first(g.spells, starts)) provisional = heading("    " + *s);
    if (auto c = std::ranges::find_if(g.chapters, [&](auto& c) { return starts(c.title); });
        c != g.chapters.end())
        result.chapter_starting = &*c;
    // Ends the search before the looser pass, so a chapter title that starts with the input isn't
    // lost to a name that merely contains it.
    if (result.chapter_starting) return result;

    // Containing the input.
    const auto holds = [&](const std::string& n) { return contains_nocase(n, t.text); };
    if (auto s = first(g.races, holds)) return {heading("- " + *s)};
    if (auto s = first(g.classes, holds)) return {heading("- " + *s)};
    if (auto s = first(g.skills, holds)) return {heading(*s)};
    if (auto s = first(g.schools, holds)) return {heading("- " + *s)};
    if (auto s = first(g.spells, holds)) return {heading(spell_heading(*s))};
    // Reached when none of the names above contains the input; melee techniques are tried before
    // ranged ones. Entries that begin with "Tech" or "XXX" are skipped, otherwise typing "tech"
    // could produce one of them as a heading.
    for (const auto* names : {&melee_technique_names, &ranged_technique_names})
        for (std::string_view name : *names)
            if (!name.starts_with("Tech") && !name.starts_with("XXX") &&
                contains_nocase(name, t.text))
                return {heading("    " + std::string(name))};
    result.found = provisional;
    return result;
}

ChapterTarget final_rules(std::string input, const guide_chapter* chapter_starting) {
    const Topic t{input};
    // Has to come before the plain test for "Line", which would send "command line" to "
    // Lineage".
    if (t.has("Line") && t.has_any({"command", "cmd"}))
        return target_of("WINDOWS COMMAND-LINE OPTIONS", Then::strict);
    if (t.has("Line")) return heading("    Lineage");
    if (t.is_any({"option", "options"})) input = "Client options";
    // A second topic is needed because the input may just have become "Client options".
    const Topic u{input};
    if (u.has("Depth")) return heading("    Character level");
    if (u.has("Dung") && u.has_any({"typ", "Col"})) return heading("Dungeon types");
    if (u.has("Boss")) return heading("Dungeon, sorted by depth");
    // Seventeen blanks follow the word so that the lookup doesn't stop at "Dungeon types" or
    // "Dungeon, sorted by depth", which start the same way.
    if (u.lies_in("Dungeons") && input.size() >= 3)
        return heading("Dungeon" + std::string(17, ' '));
    if (u.has("Stair") && !u.has("goi")) return heading("Dungeon types");
    if (u.is("goi")) return target_of("GOI ", Then::strict);
    if (u.has("pow") && u.has("ins")) return target_of("ITEM POWER INSCRIPTION", Then::strict);
    // Chapter titles come after all the fixed topics: first the one that starts with the input as
    // it was looked up, then the first that contains the present input. If neither exists, the
    // target stays empty.
    if (chapter_starting) return heading(chapter_heading(*chapter_starting));
    const auto holds = std::ranges::find_if(guide_index.chapters, [&](const guide_chapter& c) {
        return contains_nocase(c.title, input);
    });
    if (holds != guide_index.chapters.end()) return heading(chapter_heading(*holds));
    return {};
}

/// A chapter code typed bare or in brackets.
ChapterTarget code_target(std::string_view input) {
    constexpr std::size_t LONGEST_CODE = 5;
    if (input == "@@" || input == "@@@")
        return target_of("ITEM POWER INSCRIPTION", Then::strict_from_start);
    // Each bracket is removed on its own, so "3.1", "(3.1", "3.1)" and "(3.1)" all give the
    // heading "(3.1)". The length is tested afterwards, on the bare code, and "()" leaves nothing
    // and gives an empty target. Whether such a chapter exists isn't checked here.
    if (input.starts_with('(')) input.remove_prefix(1);
    if (input.ends_with(')')) input.remove_suffix(1);
    if (input.empty() || input.size() > LONGEST_CODE) return {};
    return heading("(" + std::string(input) + ")");
}

} // namespace

ChapterTarget chapter_search_target(std::string_view typed) {
    // Must come first, as the next test reads the first character.
    if (typed.empty()) return {};
    if (!is_alpha(typed[0])) return code_target(typed);

    std::string input(typed);
    // A numbered problem is answered at once. The general case goes on as "Troubleshooting"
    // through the tables and the name lookup like a typed topic.
    if (const auto problem = problem_topic(Topic{input})) {
        if (problem->second) return target_of(problem->first, Then::strict);
        input = problem->first;
    }
    if (auto target = run_chapter_rules(chapter_rules, input)) return *target;
    // Takes the short form that problem_topic() doesn't know: "p3" becomes "PROBLEM 3:". The colon
    // stops "p1" from matching "PROBLEM 12:".
    if (input.size() >= 2 && (input[0] == 'p' || input[0] == 'P') && is_digit(input[1]))
        return target_of("PROBLEM " + std::to_string(leading_int(slice(input, 1))) + ":",
                         Then::text);
    if (auto target = run_chapter_rules(late_chapter_rules, input)) return *target;
    if (auto target = run_chapter_rules(dungeon_rules, input)) return *target;

    if (Topic{input}.is_any({"macro", "macros"})) input = "basic macros";
    // Names from the index are tried after the fixed tables, so a rule wins over a name that would
    // also match.
    const NameLookup names = look_up_names(Topic{input});
    if (names.found) return *names.found;
    return final_rules(input, names.chapter_starting);
}

// Puts a colour code before and after each chapter reference and copies everything else. Each
// reference makes the line four characters longer, so positions in the result differ from those in
// the original line.
std::string colour_chapter_references(std::string_view line) {
    const auto reference_length = [&](std::size_t at) -> std::size_t {
        const auto c = [&](std::size_t k) { return char_at(line, at + k); };
        if (c(0) != '(' || !is_digit(c(1))) return 0;
        // A single number in brackets counts only at the start of a line; further on, "(3)" is
        // left as ordinary text.
        if (at == 0 && c(2) == ')') return 3;
        if (c(2) != '.' || !is_digit(c(3))) return 0;
        // The three lengths are for "(3.1)" with 5, "(3.12)" or "(3.1a)" with 6 and "(3.12a)" with
        // 7. The longest form needs a character above '9' in one of its last two places, so
        // "(3.125)" is taken for a plain number and not coloured.
        if (c(4) == ')') return 5;
        if (c(4) != '\0' && c(5) == ')') return 6;
        if (c(4) != '\0' && c(5) != '\0' && c(6) == ')' && (c(4) > '9' || c(5) > '9')) return 7;
        return 0;
    };
    std::string shown;
    for (std::size_t at = 0; at < line.size();) {
        if (const std::size_t n = reference_length(at)) {
            shown += "\377G";
            shown += line.substr(at, n);
            shown += "\377w";
            at += n;
        } else {
            shown += line[at++];
        }
    }
    return shown;
}

// Returns the index of the first line that fits, or -1. Chapter codes are compared with the plain
// lines, other headings with the coloured ones.
int find_guide_heading(std::string_view wanted) {
    const guide_index_type& g = guide_index;
    // The conversion to int comes before the subtraction, so an empty guide gives -1 and neither
    // loop runs.
    const int last = std::min(g.last_line, static_cast<int>(g.lines.size()) - 1);
    if (wanted.starts_with('(') && wanted.ends_with(')')) {
        // Starts at contents_end, so a code that is listed before that line isn't taken for the
        // chapter itself.
        for (int i = std::max(g.contents_end, 0); i <= last; ++i) {
            const std::string_view line = g.lines[i];
            // A full stop after the closing bracket marks a sentence: "(3.1) Races" is accepted,
            // "(3.1) lists the races." is passed over.
            if (line.starts_with(wanted) && !contains(slice(line, line.find(')') + 1), '.'))
                return i;
        }
        // There is no falling back to the loop below, where a line that begins with a chapter
        // reference starts with a colour code and not with a bracket.
        return -1;
    }
    // A heading that ends in a letter must not be followed by another one, so "- Human" doesn't
    // stop at "- Humanoid".
    const bool letter_ends = !wanted.empty() && is_alpha(wanted.back());
    for (int i = 0; i <= last; ++i) {
        const std::string shown = colour_chapter_references(g.lines[i]);
        // The view refers to the coloured copy, which lasts for this pass of the loop only.
        std::string_view line = shown;
        // Indentation is ignored unless the wanted text begins with a blank, as "    Lineage"
        // does. For a blank line the search for a first character finds none, and the limit to the
        // line's size keeps remove_prefix() within its allowed range.
        if (!wanted.starts_with(' '))
            line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (line.starts_with(wanted) && !(letter_ends && is_alpha(char_at(line, wanted.size()))))
            return i;
    }
    return -1;
}
