// The aliases of topics that other screens and the server ask the guide for: each rewrites the
// topic into the text or chapter that the guide has, and may switch the kind of request.
#include "menus/guide_chapters.h"
#include "menus/guide_topic.h"

#include "common/text.h"
#include "state/character_kinds.h"
#include "state/player.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>

namespace {

using namespace guide;

// Rewrites a requested topic in place, and sometimes the kind of request, into wording that the
// guide has. apply_topic_aliases() tries problem numbers, the general rules, town and dungeon
// pairs, the town rules, critical hits, techniques and the late rules, in that order, and the
// first stage that claims the topic ends the search. Because one match stops everything, moving a
// rule or a stage can change the answer a topic gets. A topic that no stage claims keeps its text
// and kind.
struct AliasRule {
    bool (*applies)(const Topic&, int kind);
    std::string_view text; ///< Empty: the rule changes nothing.
    int kind;              ///< 0 keeps the request's kind.
};

// Tried before the other two tables. A result replaces the topic exactly as written, so runs of
// blanks inside or after it belong to the text and must stay.
constexpr std::array alias_rules{
    AliasRule{[](const Topic& t, int) {
                  // The word "guild" alone falls through to the exact rule further down that gives
                  // "guilds"; "guild options" has "opt" as well and becomes "/GUILD_CFG".
                  return t.has_any({"setting", "config", "cfg", "opt"}) && t.has("guild");
              },
              "/GUILD_CFG", GUIDE_TEXT_REQUEST},
    AliasRule{[](const Topic& t, int) {
                  // Word stems cover phrases such as "undo skills", while the exact list takes
                  // single words such as "respec", which holds neither "undo" nor "reset".
                  return (t.has_any({"undo", "reset"}) && t.has_any({"skil", "spec"})) ||
                         t.is_any({"undo", "reset", "respec", "respecc", "reskill", "reskil"});
              },
              "/UNDOSKILLS", GUIDE_TEXT_REQUEST},
    AliasRule{[](const Topic& t, int) {
                  return t.has_any({"timeout", "time out"}) ||
                         (t.has_any({"delet", "eras"}) && t.has_any({"char", "acc"}));
              },
              "timeout", GUIDE_CHAPTER_REQUEST},
    AliasRule{[](const Topic& t, int) {
                  // The bare word depends on the class of the current player, so the same request
                  // can give different answers. Anyone can name the class in the topic, as in
                  // "druid form".
                  return (t.is_any({"form", "forms"}) && player_ptr->pclass == CLASS_DRUID) ||
                         (t.has("form") && t.has("druid"));
              },
              "Druid forms", GUIDE_CHAPTER_REQUEST},
    AliasRule{[](const Topic& t, int kind) {
                  // The length test keeps tiny fragments out: "tab" is a piece of "table" and is
                  // accepted, but "a" or "le" would be pieces of it too.
                  return (t.has("race") && t.has("tab")) ||
                         (t.has_any({"race", "racial"}) && t.bonus_table()) ||
                         (kind == GUIDE_CHAPTER_REQUEST && t.lies_in("table") &&
                          t.text.size() >= 3);
              },
              "Race        STR", GUIDE_TEXT_REQUEST},
    AliasRule{[](const Topic& t, int) {
                  // The race rule stands above this one, so "race and class table" ends there and
                  // never gets here.
                  return (t.has("clas") && t.has("tab")) || (t.has("class") && t.bonus_table());
              },
              "Class         STR", GUIDE_TEXT_REQUEST},
    AliasRule{[](const Topic& t, int) { return t.has("auto") && t.has("reincar"); },
              "reincarnation", 0},
    AliasRule{[](const Topic& t, int) { return t.is("go"); }, "Go challenge", 0},
    AliasRule{
        [](const Topic& t, int kind) { return kind == GUIDE_CHAPTER_REQUEST && t.is("color"); },
        "colour", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"team", "iron team", "ironteam"}); },
              "teams", 0},
    AliasRule{[](const Topic& t, int) { return t.is("guild"); }, "guilds", 0},
    AliasRule{[](const Topic& t, int) { return t.is("party"); }, "parties", 0},
    AliasRule{[](const Topic& t, int) { return t.has("magical") && t.has("dev"); }, "magic devices",
              0},
    AliasRule{[](const Topic& t, int) { return t.has_any({"die", "dice"}) && t.has("hp"); },
              "hp die", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"death", "dead"}); }, "Death, Ghosts", 0},
    AliasRule{[](const Topic& t, int) { return t.is("rescue"); }, "Getting Help", 0},
    AliasRule{[](const Topic& t, int) { return t.is("mirror"); }, "The Mirror", 0},
    AliasRule{[](const Topic& t, int) { return t.has("shop") && t.has("serv"); }, "services", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"stor", "store", "stores"}); }, "Shops",
              0},
    AliasRule{[](const Topic& t, int) { return t.has_any({"shop", "store"}) && t.has("player"); },
              "Player stores", 0},
    AliasRule{[](const Topic& t, int) { return t.is("rw"); }, "Nazgul", 0},
    AliasRule{[](const Topic& t, int) {
                  // Whole words are compared because these are short enough to hide in others:
                  // "window" holds "win" and "walking" holds "king".
                  return t.is_any({"win", "winning", "winner", "winners", "king", "queen",
                                   "emperor", "empress"});
              },
              "goal", 0},
    AliasRule{[](const Topic& t, int) { return t.is("OoD"); }, "OOD  ", 0},
};

// Reached after the check for "town" together with "dun", so the list rule sees "dungeon list",
// while "town dungeon list" has already become "town dungeons".
constexpr std::array town_alias_rules{
    AliasRule{[](const Topic& t, int) { return t.has("dun") && t.has("list"); }, "Dungeon", 0},
    AliasRule{[](const Topic& t, int) { return t.has("death") && t.has("msg"); }, "death messages",
              0},
    AliasRule{[](const Topic& t, int) { return t.is("speed"); }, "time", 0},
    AliasRule{[](const Topic& t, int) { return t.is("city"); }, "town", 0},
    AliasRule{[](const Topic& t, int) { return t.is("cities"); }, "towns", 0},
    AliasRule{[](const Topic& t, int) {
                  return t.is_any({"dual wield", "dual wielding", "dual-wielding"});
              },
              "dual-wield", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"spell power", "spell pow"}); },
              "spell-power", 0},
};

// Reached when no earlier stage has claimed the topic; a topic with "tech" in it never gets this
// far. Order counts among the "auto" rules: "auto-pickup inscription" fits both "pick" and "ins"
// and takes the first, "auto-pick".
constexpr std::array late_alias_rules{
    AliasRule{[](const Topic& t, int) { return t.is("encumbrance"); }, "encumberment", 0},
    AliasRule{[](const Topic& t, int) { return t.has("auto") && t.has("destr"); }, "auto-destr", 0},
    AliasRule{[](const Topic& t, int) { return t.has("auto") && t.has("pick"); }, "auto-pick", 0},
    AliasRule{[](const Topic& t, int) { return t.has("auto") && t.has("ins"); }, "auto-inscri", 0},
    AliasRule{[](const Topic& t, int) { return t.has("forc") && t.has("stack"); }, "force-stack",
              0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"key", "keys"}); }, "Command keys", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"command", "commands"}); },
              "Slash commands", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"macro", "macros"}); }, "basic macros", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"UI", "GUI"}); }, "user interface", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"fight", "fighting"}); }, "FIGHTING",
              GUIDE_TEXT_REQUEST},
    AliasRule{[](const Topic& t, int) { return t.is_any({"shoot", "shooting"}); }, "Ranged", 0},
    AliasRule{[](const Topic& t, int) { return t.is("bl"); }, "blacklist", 0},
    AliasRule{[](const Topic& t, int) { return t.is("!"); }, "! inscription", 0},
    AliasRule{[](const Topic& t, int) { return t.is("@"); }, "macro", 0},
    AliasRule{[](const Topic& t, int) { return t.is_any({"slays", "brands", "brand"}); }, "slay",
              0},
};

/// The letters that begin the text, and the number after them (0 when none).
std::pair<std::string_view, int> letters_and_number(std::string_view text) {
    std::size_t letters = 0;
    while (letters < text.size() && is_alpha(text[letters])) ++letters;
    // For "prob12" this gives "prob" and 12.
    return {text.substr(0, letters), leading_int(text.substr(letters))};
}

} // namespace

namespace guide {

// The flag is true for a numbered problem, whose text is to be searched for, and false for the
// general chapter. So "prob7" gives "PROBLEM 7" with true, and "prob" gives "Troubleshooting" with
// false.
std::optional<std::pair<std::string, bool>> problem_topic(const Topic& t) {
    if (!t.starts("prob") && !t.starts("prb")) return std::nullopt;
    const auto [letters, number] = letters_and_number(t.text);
    const Topic word{letters};
    // The whole run of letters must be a piece of the word, so "probe" is turned down although it
    // starts with "prob". The test on the beginning is needed as well, since "rob" is also a piece
    // of "problem".
    if (!word.lies_in("problem") && !word.lies_in("prblem")) return std::nullopt;
    // Zero stands for no number, so "prob0" leads to the general chapter.
    if (number != 0) return std::pair{"PROBLEM " + std::to_string(number), true};
    return std::pair{std::string("Troubleshooting"), false};
}

} // namespace guide

namespace {

// Applies the first rule that fits and returns true, even if that rule has no text, so that the
// caller stops there. On false, text and kind are unchanged.
bool apply_rules(std::span<const AliasRule> rules, std::string& text, int& kind) {
    const Topic t{text};
    for (const AliasRule& rule : rules) {
        if (!rule.applies(t, kind)) continue;
        if (rule.kind != 0) kind = rule.kind;
        if (!rule.text.empty()) text = rule.text;
        return true;
    }
    return false;
}

// Has three outcomes: nothing when the topic isn't about techniques, an empty text when it is but
// no listed text fits, and otherwise the text to search for. The caller treats the first two
// differently.
std::optional<std::string_view> technique_topic(const Topic& t) {
    if (!t.has("tech")) return std::nullopt;
    // Tested first so that "fighting technique levels" leads to the levels and not to the fighting
    // techniques.
    if (t.has("lev")) return "Technique levels";
    if (t.has_any({"fight", "melee"})) return "Fighting techniques";
    if (t.has_any({"shoot", "range", "firing"})) return "Shooting techniques";
    if (t.has("rogue")) return "Rogue-specific fighting techniques";
    if (t.has("other")) return "Other fighting techniques";
    return "";
}

} // namespace

void apply_topic_aliases(std::string& text, int& kind) {
    const Topic t{text};
    // Anything with these beginnings ends here, even when problem_topic() turns it down:
    // "probability" keeps its text and kind and meets no later rule.
    if (t.starts("prob") || t.starts("prb")) {
        if (const auto problem = problem_topic(t)) {
            text = problem->first;
            kind = problem->second ? GUIDE_TEXT_REQUEST : GUIDE_CHAPTER_REQUEST;
        }
        return;
    }
    if (apply_rules(alias_rules, text, kind)) return;
    // The order of the two words decides: "town dungeon" has "town" at 0 and "dun" at 5 and gives
    // "town dungeons", while "dungeon town" gives "IDDC".
    if (t.has("town") && t.has("dun")) {
        text =
            str_find_nocase(text, "town") < str_find_nocase(text, "dun") ? "town dungeons" : "IDDC";
        return;
    }
    if (apply_rules(town_alias_rules, text, kind)) return;
    // The stem needs a second word beside it, so "critter" goes on to the later stages. The kind
    // of request stays as it was.
    if (t.is_any({"crit", "crits", "critical"}) ||
        (t.has("crit") && t.has_any({"hit", "strike", "mon"}))) {
        text = t.has("mon") ? "Critical hits by monsters" : "critical-strike";
        return;
    }
    // An empty technique text still ends the search, leaving the topic as typed; only a topic
    // without "tech" goes on to the late rules.
    if (const auto technique = technique_topic(t)) {
        if (!technique->empty()) {
            text = *technique;
            kind = GUIDE_TEXT_REQUEST;
        }
        return;
    }
    apply_rules(late_alias_rules, text, kind);
}
