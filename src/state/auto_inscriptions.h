// The player's auto-inscription rules: which item names they match, what they inscribe, and
// whether matching floor items are picked up or destroyed.
#pragma once

#include <array>
#include <string>

inline constexpr int AUTO_INSCRIPTION_RULES = 500;
inline constexpr std::size_t AUTO_MATCH_MAX = 54;
inline constexpr std::size_t AUTO_INSCRIPTION_MAX = 18;

struct AutoInscription {
    std::string match; ///< Empty: a free rule. '$' starts a regular expression.
    std::string inscription;
    bool force = false;
    bool pickup = false;
    bool destroy = false;
    bool invalid = false; ///< The expression did not compile.

    bool empty() const { return match.empty(); }
};

struct AutoInscriptionsState {
    std::array<AutoInscription, AUTO_INSCRIPTION_RULES> auto_inscription_table{};
};
inline AutoInscriptionsState auto_inscriptions_state;

inline std::array<AutoInscription, AUTO_INSCRIPTION_RULES>& auto_inscription_table =
    auto_inscriptions_state.auto_inscription_table;

void clear_auto_inscriptions();

/// Everything above as at start-up.
inline void reset_auto_inscriptions_state() {
    auto_inscriptions_state = {};
}
