/*
 * Runs the auto-inscription table over item text to decide on picking up, destroying or
 * inscribing. Both appliers walk the table in order and the first matching rule ends the search,
 * so a rule's place is its priority. A rule is either a regular expression after a leading '$',
 * which ignores case, or literal pieces joined by '#', which do not.
 */
#include "ui/auto_pickup.h"

#include "common/format.h"
#include "common/regex.h"
#include "net/send.h"
#include "state/auto_inscriptions.h"
#include "state/items.h"
#include "state/options.h"
#include "ui/messages.h"

#include <string>

namespace {

constexpr std::string_view DESTROY_COMMAND = "/xdis fa";

/// Pieces joined by '#' must appear in order; a pattern that ends in '#' never matches.
bool pieces_match(std::string_view pattern, std::string_view name) {
    // Each piece is sought after the end of the one before: "Potion#Healing" on "a Potion of
    // Healing" finds the first at 2, then looks from 8 on.
    std::size_t from = 0;
    for (std::size_t hash = pattern.find('#'); hash != std::string_view::npos;
         hash = pattern.find('#')) {
        const std::string_view piece = pattern.substr(0, hash);
        const std::size_t at = name.find(piece, from);
        if (at == std::string_view::npos) return false;
        from = at + piece.size();
        pattern.remove_prefix(hash + 1);
        if (pattern.empty() || from >= name.size()) return false;
    }
    return name.find(pattern, from) != std::string_view::npos;
}

bool is_regex(std::string_view match) {
    return !match.empty() && match.front() == '$';
}

bool regex_matches(const Regex& expression, std::string_view name) {
    const std::optional<Regex::Match> m = expression.search(name);
    // An expression such as "x*" finds an empty match in any text; that counts as no match.
    return m && m->length != 0;
}

} // namespace

// A lone "#" matches nothing here, whereas apply_auto_pickup takes it for everything.
bool auto_inscription_matches(std::string_view match, std::string_view name) {
    if (is_regex(match)) return regex_matches(Regex(match.substr(1), Regex::Case::ignored), name);
    return pieces_match(match, name);
}

void apply_auto_pickup(std::string_view line) {
    const bool destroy_by_default = destroy_all_unmatched && auto_destroy;
    for (int i = 0; i < AUTO_INSCRIPTION_RULES; ++i) {
        const AutoInscription& rule = auto_inscription_table[i];
        if (rule.empty()) continue;
        // With destruction by default, rules whose own action is off still take part: a match
        // returns below and so spares the item.
        if (!((rule.pickup && auto_pickup) || (rule.destroy && auto_destroy) || destroy_by_default))
            continue;
        bool matched;
        if (rule.match == "#" || rule.match == "!#") matched = true;
        else if (is_regex(rule.match)) {
            const Regex expression(std::string_view(rule.match).substr(1), Regex::Case::ignored);
            if (!expression) {
                c_msg_format("\377yInvalid regular expression (%d) in auto-inscription #%d.",
                             expression.error_code(), i);
                continue;
            }
            matched = regex_matches(expression, line);
        } else matched = pieces_match(rule.match, line);
        if (!matched) continue;
        // Destroying wins when a rule asks for both and both options are on.
        if (rule.destroy && auto_destroy) Send_msg(DESTROY_COMMAND);
        else if (rule.pickup && auto_pickup) Send_pickup();
        return;
    }
    if (destroy_by_default) Send_msg(DESTROY_COMMAND);
}

namespace {

// Takes the group with its braces, while sends_nothing takes a rule's bare text.
bool trivial_inscription(std::string_view group) {
    return group.find("% off}") != std::string_view::npos || group == "{cursed}" ||
           group == "{on sale}" || group == "{stolen}";
}

bool sends_nothing(std::string_view inscription) {
    return inscription.empty() || inscription.find("% off") != std::string_view::npos ||
           inscription == "unsalable" || inscription == "cursed" || inscription == "on sale" ||
           inscription == "stolen";
}

} // namespace

void apply_auto_inscription(int slot, bool forced) {
    if (slot < 0 || slot >= INVEN_TOTAL) return;
    if (inventory[slot].tval == 0) return;
    const std::string& name = inventory_name[slot];
    const std::size_t brace = name.find('{');
    if (brace == std::string::npos) return;

    std::string after = name.substr(brace + 1);
    std::string group;
    bool has_group = false;
    // Only a second brace group counts as an inscription: "Sword {a} {b}" gives "{b}", and "Sword
    // {a}" gives none.
    if (const std::size_t more = after.find('{'); more != std::string::npos) {
        group = after.substr(more);
        has_group = true;
    }
    const NameMark mark = inventory_name_mark[slot];
    // The position is checked because substr throws beyond the end; an overlong length is merely
    // cut short.
    if (mark.position != 0 && mark.position >= 0 &&
        static_cast<std::size_t>(mark.position) < name.size() && mark.length > 0) {
        const std::string marked = name.substr(mark.position, mark.length);
        if (has_group && !group.empty()) {
            // Splices the marked text in before the closing brace: "{b}" with "x" becomes "{b#x}",
            // so that current compares as "b#x".
            group.back() = '#';
            group += marked + "}";
        } else {
            group = "{#" + marked + "}";
            has_group = true;
        }
    }
    const bool anything_goes = forced || !has_group || trivial_inscription(group);
    const std::string current = group.size() > 2 ? group.substr(1, group.size() - 2) : "";

    for (const AutoInscription& rule : auto_inscription_table) {
        if (rule.empty()) continue;
        // A real inscription gives way only to a forcing rule with different text, which keeps
        // that rule from sending what is already there.
        if (!anything_goes && !(rule.force && rule.inscription != current)) continue;
        if (rule.match == "#") continue;
        if (is_regex(rule.match)) {
            const Regex expression(std::string_view(rule.match).substr(1), Regex::Case::ignored);
            if (!expression || !regex_matches(expression, name)) continue;
        } else if (!pieces_match(rule.match, name)) continue;
        // A matching rule with nothing to send still ends the search, shielding the item from
        // later rules.
        if (!sends_nothing(rule.inscription)) Send_inscribe(slot, rule.inscription);
        return;
    }
}
