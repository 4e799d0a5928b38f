// The places in the guide that the player marked; they are kept between runs.
#pragma once

#include <array>
#include <string>

inline constexpr int GUIDE_BOOKMARKS = 20;
inline constexpr std::size_t BOOKMARK_DESCRIPTION_MAX = 59;

struct guide_bookmark {
    int line = 0; ///< 0 for an unused slot.
    std::string description;
};

struct GuideBookmarksState {
    std::array<guide_bookmark, GUIDE_BOOKMARKS> guide_bookmarks{};
    /// Until the bookmarks have been read, writing them would wipe the player's file.
    bool guide_bookmarks_loaded = false;
};
inline GuideBookmarksState guide_bookmarks_state;

inline std::array<guide_bookmark, GUIDE_BOOKMARKS>& guide_bookmarks =
    guide_bookmarks_state.guide_bookmarks;
inline bool& guide_bookmarks_loaded = guide_bookmarks_state.guide_bookmarks_loaded;

/// Everything above as at start-up.
inline void reset_guide_bookmarks_state() {
    guide_bookmarks_state = {};
}
