// The skills screen and the skill tree walks.

#include "screens/skills_screen.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/subwindows.h"
#include "state/options.h"
#include "state/skills.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <string>

namespace {

/// The cursor line's colour.
constexpr Attr TERMX_BLUE = 80;
// Rows 0 to 3 hold the title, the points left and two rows of description. List line `i` is drawn
// on row `i - top + 4`, so the paging, scrolling and search arithmetic all subtract this constant
// from the window height.
constexpr int LIST_TOP_ROW = 4;
// The places that the display walk tries, in rising order. A skill whose `order` lies outside 1 to
// 127 is neither listed, dumped nor found by the search.
constexpr int FIRST_ORDER = 1, LAST_ORDER = 127;
constexpr int VALUE_COLUMN = 60;
/// Its chart line is written even without a value.
constexpr int ALWAYS_DUMPED = SKILL_MISC;
/// Guide topic of the runes' skills.
constexpr int RUNECRAFT_FATHER = SKILL_SCHOOL_RUNECRAFT;

// No range check here: `skill` must lie in the table. Numbers from outside are checked first, as
// in get_skill_value, while the tree walks pass table indices.
const skill_player& own(int skill) {
    return player_ptr->s_info[static_cast<std::size_t>(skill)];
}
skill_player& own_mut(int skill) {
    return player_ptr->s_info[static_cast<std::size_t>(skill)];
}

bool has_content(int skill) {
    return own(skill).value != 0 || own(skill).mod != 0;
}

/// The skill that holds this place in the walk; -1 when none does. (Taking skill 0 for each free
/// place would list it once for every place.)
int skill_of_order(int order) {
    // If two skills hold the same place, the lower index wins and the other one does not appear in
    // the walk.
    for (int s = 0; s < MAX_SKILLS; ++s)
        if (skill_table[static_cast<std::size_t>(s)].order == order) return s;
    return -1;
}

// Nameless table slots do not count, so a skill with only those below it is a leaf. Hidden
// children do count, although the list leaves them out.
bool has_children(int skill) {
    for (const skill_type& s : skill_table)
        if (s.father == skill && !s.name.empty()) return true;
    return false;
}

/// '.' a leaf, 'o' a branch with nothing in it, '-' unfolded, '+' folded.
char tree_marker(int skill, bool all) {
    if (!has_children(skill)) return '.';
    if (!skill_has_value_in_subtree(skill)) return 'o';
    return all || own(skill).dev ? '-' : '+';
}

// A hidden skill takes its whole branch out of the list, since add_children does not descend past
// a skill that fails here. With `hide_unusable_skills` on, an empty skill still stays while
// something below it has a value or a modifier; otherwise that skill could not be reached.
bool visible_in_list(int skill) {
    if (own(skill).flags1 & SKILL_FLAG_HIDDEN) return false;
    if (!hide_unusable_skills || has_content(skill)) return true;
    return skill_has_value_in_subtree(skill);
}

bool subtree_walk(int skill, int depth) {
    // A tree that the server sent with a loop ends at its depth.
    if (depth > MAX_SKILLS) return false;
    for (int s = 0; s < MAX_SKILLS; ++s) {
        // A skill entered as its own father is passed over, or the walk would call itself on the
        // same skill until the depth limit.
        if (skill_table[static_cast<std::size_t>(s)].father != skill || s == skill) continue;
        if (has_content(s) || subtree_walk(s, depth + 1)) return true;
    }
    return false;
}

// Walks depth first: each skill is followed at once by its unfolded branch, so the list is already
// in screen order and `depth` gives the indent. It appends and does not clear, and the size cap
// counts what the list already holds. Depth and size limits together end a walk through a looped
// tree.
void add_children(SkillList& list, int father, int depth, bool all) {
    if (depth > MAX_SKILLS || std::ssize(list) >= MAX_SKILLS) return;
    for (int order = FIRST_ORDER; order <= LAST_ORDER; ++order) {
        const int s = skill_of_order(order);
        if (s < 0 || skill_table[static_cast<std::size_t>(s)].father != father) continue;
        if (!visible_in_list(s)) continue;
        if (std::ssize(list) >= MAX_SKILLS) return;
        list.push_back({s, depth});
        // `s != father` matters when a skill is its own father: it is listed once and not entered
        // again.
        if ((own(s).dev || all) && s != father) add_children(list, s, depth + 1, all);
    }
}

// Later tests override earlier ones: the cursor colour beats the dummy colour, that beats the
// hidden colour, and that beats the colours for value and cap. A skill with no value but a
// modifier is orange, to tell it from one with neither.
Attr entry_attr(int skill, bool under_cursor) {
    const skill_player& p = own(skill);
    Attr attr;
    if (p.value == 0) attr = p.mod == 0 ? TERM_L_DARK : TERM_ORANGE;
    else {
        // Values are in thousandths, so a skill flagged SKILL_FLAG_MAX_10 counts as capped at
        // exactly 10000, shown as 10.000. SKILL_FLAG_MAXED marks a cap at whatever value the skill
        // has.
        const bool capped =
            p.value == SKILL_MAX || (p.value == 1000 && (p.flags1 & SKILL_FLAG_MAX_1)) ||
            (p.value == 10000 && (p.flags1 & SKILL_FLAG_MAX_10)) ||
            (p.value == 20000 && (p.flags1 & SKILL_FLAG_MAX_20)) ||
            (p.value == 25000 && (p.flags1 & SKILL_FLAG_MAX_25)) || (p.flags1 & SKILL_FLAG_MAXED);
        attr = capped ? TERM_L_BLUE : TERM_WHITE;
    }
    if (p.flags1 & SKILL_FLAG_HIDDEN) attr = TERM_L_RED;
    if (p.flags1 & SKILL_FLAG_DUMMY) attr = TERM_SLATE;
    if (under_cursor) attr = TERMX_BLUE;
    return attr;
}

std::string value_text(const skill_player& p) {
    if (p.mod == 0) return format_str("%02d.%03d [-----]", p.value / 1000, p.value % 1000);
    return format_str("%02d.%03d [%01d.%03d]", p.value / 1000, p.value % 1000, p.mod / 1000,
                      p.mod % 1000);
}

/// The screen's list and where its cursor and page stand.
struct SkillsView {
    SkillList list;
    int cursor = 0;
    int top = 0;

    int count() const { return static_cast<int>(list.size()); }
    // Depends on the window height at the moment of the call, so a resize changes the page size.
    // In a window of four rows or fewer the result is zero or negative.
    int rows() const { return Term_get_size().h - LIST_TOP_ROW; }
    /// Held within the list, so that no unseen skill is ever trained.
    void clamp() {
        cursor = std::clamp(cursor, 0, std::max(0, count() - 1));
        top = std::clamp(top, 0, std::max(0, count() - 1));
    }
    // The list must be emptied first because build_skill_list appends. The cursor keeps its
    // position, not its skill: if lines above it vanish, it ends on another skill, and clamp()
    // pulls it back when the list has become shorter.
    void rebuild() {
        list.clear();
        build_skill_list(list, false);
        clamp();
    }
    // -1 for an empty list, which callers test before they train, fold or open the guide.
    // Otherwise the cursor must already be clamped, as it indexes the list directly.
    int skill_under_cursor() const { return list.empty() ? -1 : list[cursor].skill; }
};
struct SkillsViewState {
    SkillsView view;
    /// The saved-screen depth of the skills screen: deeper, a menu or the guide covers it.
    int skills_screen_depth = 0;
};
SkillsViewState skills_view_state;
// These names refer into `skills_view_state`. The reset assigns a fresh value to the same object,
// so the references stay valid.
auto& view = skills_view_state.view;
auto& skills_screen_depth = skills_view_state.skills_screen_depth;

/// A line typed after the prompt on the given row.
bool prompt_string_at(std::string_view prompt, int row, std::string& answer, int length) {
    const ScopedValue menu(menu_active, true);
    c_prt(TERM_WHITE, prompt, row, 0);
    Term_gotoxy(static_cast<int>(prompt.size()), row);
    return input_line(answer, length, INPUT_PLAIN);
}

// Changes the listed skills only. With 'o', skills that first appear through the rebuild keep the
// fold they had, so a deep tree can need several presses. The rebuild comes after the loop because
// it replaces the list being walked.
void fold_all(bool unfold) {
    for (const skill_list_entry& e : view.list) {
        own_mut(e.skill).dev = unfold;
        Send_skill_expand(-1, unfold ? 1 : 0);
    }
    view.rebuild();
}

void goto_line() {
    std::string answer = "1";
    const int row = map_view_rows + 1;
    if (!prompt_string_at(format_str("Goto Line(max %d): ", view.count()), row, answer, 10)) return;
    // Lines are counted from 1 for the player and from 0 in the list: "5" goes to index 4. Zero
    // and numbers past the end are held to the first or last line; an empty list gives 0.
    const int line = std::clamp(leading_int(answer) - 1, 0, std::max(0, view.count() - 1));
    view.cursor = view.top = line;
}

void search_skill() {
    std::string text;
    if (!prompt_string_at("Search for skill: ", map_view_rows + 1, text, 80) || text.empty())
        return;
    int hit = -1;
    // This first pass goes over the whole table, not the list, so a skill inside a folded branch
    // is found too. It takes the first match in display order, and only hidden skills are left
    // out.
    for (int order = FIRST_ORDER; order <= LAST_ORDER && hit < 0; ++order) {
        const int s = skill_of_order(order);
        if (s < 0 || (own(s).flags1 & SKILL_FLAG_HIDDEN)) continue;
        if (contains_nocase(skill_table[static_cast<std::size_t>(s)].name, text)) hit = s;
    }
    if (hit < 0) return;
    // The hit's own branch and every branch above it, so that the hit is listed.
    for (int s = hit, steps = 0; s >= 0 && s < MAX_SKILLS && steps < MAX_SKILLS; ++steps) {
        // Only branches that are really opened are reported to the server. `steps` ends the climb
        // if the father links form a loop.
        if (!own(s).dev) {
            own_mut(s).dev = true;
            Send_skill_expand(s, 1);
        }
        s = skill_table[static_cast<std::size_t>(s)].father;
    }
    // Positions are known only once the opened branches are in the list, hence a second search by
    // text over the new list. If `hide_unusable_skills` keeps the hit out and nothing else
    // matches, the cursor stays where the rebuild left it.
    view.rebuild();
    const int h = Term_get_size().h;
    for (int i = 0; i < view.count(); ++i) {
        if (!contains_nocase(skill_table[static_cast<std::size_t>(view.list[i].skill)].name, text))
            continue;
        view.cursor = i;
        // Puts the hit near the middle of the page. With h = 24, hit 30 gives top = 30 - 10 - 1 =
        // 19. In a list of 50 that stands; in one of 40, 19 + 24 reaches past the end, so top
        // becomes 40 - 20 = 20 and the last page is full.
        int top = i - (h - LIST_TOP_ROW) / 2 - 1;
        if (top + h >= view.count()) top = view.count() - (h - LIST_TOP_ROW);
        view.top = std::max(0, top);
        return;
    }
}

void open_guide_on(int skill) {
    const skill_type& s = skill_table[static_cast<std::size_t>(skill)];
    // Skills directly under the runecraft skill share one guide topic; the others are looked up by
    // their own name.
    upcalls.open_guide(s.father == RUNECRAFT_FATHER ? std::string_view("Runecraft")
                                                    : std::string_view(s.name));
}

/// True when the key leaves the screen. `positioned` tells whether the key placed the page itself.
bool act(Key key, bool& positioned) {
    const int page = view.rows();
    const int last = std::max(0, view.count() - 1);
    // Left false, the main loop scrolls just far enough to show the cursor. Keys that set `top`
    // themselves turn it on, or that scrolling could undo the page they chose.
    positioned = false;
    switch (key) {
    case '2':
    case 'j': view.cursor = view.cursor >= last ? 0 : view.cursor + 1; break;
    case '8':
    case 'k': view.cursor = view.cursor <= 0 ? last : view.cursor - 1; break;
    case '6':
    case 'l':
        // Only a request is sent; the value shown does not change here.
        if (view.skill_under_cursor() >= 0) Send_skill_mod(view.skill_under_cursor());
        break;
    case ' ':
    case 'n':
        // Cursor and page move by the same amount, so the cursor keeps its row until one of them
        // meets the end. With 20 rows and 50 skills, cursor 5 and top 0 become 25 and 20, then 45
        // and 40, then 49 and 49.
        view.cursor = std::min(view.cursor + page, last);
        view.top = std::min(view.top + page, last);
        positioned = true;
        break;
    case 'b':
    case 'p':
        view.cursor = std::max(view.cursor - page, 0);
        view.top = std::max(view.top - page, 0);
        positioned = true;
        break;
    case 'g':
        view.cursor = view.top = 0;
        positioned = true;
        break;
    case 'G':
        view.cursor = last;
        view.top = std::max(0, view.count() - page);
        positioned = true;
        break;
    case '#':
        goto_line();
        positioned = true;
        break;
    case '/':
    case 's':
        search_skill();
        positioned = true;
        break;
    case '\r':
    case '\n':
        if (const int s = view.skill_under_cursor(); s >= 0) {
            // The line keeps its place through the rebuild, because folding changes only the lines
            // after it. `s` is held in a variable so that the message names the toggled skill
            // whatever the rebuild does to the list.
            own_mut(s).dev = !own(s).dev;
            view.rebuild();
            Send_skill_expand(s, own(s).dev ? 1 : 0);
        }
        break;
    case 'c':
        fold_all(false);
        view.cursor = view.top = 0;
        positioned = true;
        break;
    case 'o': fold_all(true); break;
    case '?':
        if (const int s = view.skill_under_cursor(); s >= 0) open_guide_on(s);
        break;
    case ESCAPE:
    case ctrl('Q'): return true;
    default:
        if (key == ctrl('T')) save_screenshot_xhtml("screenshot????", 0);
        else if (key == ':') upcalls.open_chat_line();
        break;
    }
    return false;
}

} // namespace

bool skill_has_value_in_subtree(int skill) {
    return subtree_walk(skill, 0);
}

// Gives other files the walk from a skill of their choice, whereas build_skill_list starts at the
// top of the tree.
void add_skill_children(SkillList& list, int father, int depth, bool all) {
    add_children(list, father, depth, all);
}

void build_skill_list(SkillList& list, bool all) {
    add_children(list, skill_type::NO_FATHER, 0, all);
}

void draw_skills_screen(const SkillList& list, int cursor, int top) {
    const TermSize size = Term_get_size();
    Term_clear();
    Term_putstr(
        0, 0, WHOLE_TEXT, TERM_WHITE,
        rogue_like_commands
            ? " === Cavrune Skills Screen ===  [help:\377R?\377- "
              "move:\377sj\377-,\377sk\377-,\377sg\377-,\377sG\377-,\377s#\377-,\377ss\377- "
              "fold:\377s<CR>\377-,\377sc\377-,\377so\377- train:\377sl\377-]"
            : " === Cavrune Skills Screen ===  [help:\377R?\377- "
              "move:\377s2\377-,\377s8\377-,\377sg\377-,\377sG\377-,\377s#\377-,\377ss\377- "
              "fold:\377s<CR>\377-,\377sc\377-,\377so\377- train:\377s6\377-]");
    const int points = player_ptr->skill_points;
    Term_putstr(0, 1, WHOLE_TEXT, points ? TERM_L_BLUE : TERM_SLATE,
                format_str(" Skill points left: %-5d       \377wType \377s/undoskills\377- in chat "
                           "if you made a mistake.",
                           points));
    // The list may be empty and the caller's cursor is not trusted to fit it, so the description
    // is drawn only for a valid line.
    if (!list.empty() && cursor >= 0 && cursor < std::ssize(list)) {
        const std::string& desc = skill_table[static_cast<std::size_t>(list[cursor].skill)].desc;
        int x = 0, y = 2;
        for (char c : desc) {
            if (c == '\n') {
                x = 0;
                ++y;
                continue;
            }
            // The description has rows 2 and 3; further lines are dropped so that they do not run
            // into the list. Only a newline starts a new row, there is no wrapping.
            if (y < LIST_TOP_ROW) Term_putch(x++, y, TERM_YELLOW, c);
        }
    }
    if (size.h > LIST_TOP_ROW) {
        const int end = std::min<int>(static_cast<int>(list.size()), top + size.h - LIST_TOP_ROW);
        for (int i = std::max(0, top); i < end; ++i) {
            const int s = list[i].skill;
            const bool here = i == cursor;
            const Attr attr = entry_attr(s, here);
            const std::string line =
                format_str("%c%c%c%s", here ? '[' : ' ', tree_marker(s, false), here ? ']' : ' ',
                           skill_table[static_cast<std::size_t>(s)].name);
            const int row = i - top + LIST_TOP_ROW, column = 4 * list[i].depth;
            Term_erase(column, row);
            // The name is written before the value, so a deeply indented long name is overwritten
            // from column 60 on and the value stays readable. Dummy skills show no value.
            Term_putstr(column, row, WHOLE_TEXT, attr, line);
            if (!(own(s).flags1 & SKILL_FLAG_DUMMY))
                Term_putstr(VALUE_COLUMN, row, WHOLE_TEXT, attr, value_text(own(s)));
        }
    }
    Term_park_cursor();
}

void refresh_skills_screen() {
    // Under the guide or the chat line the redraw waits; the screen redraws itself on return.
    if (skills_screen_open && screen_save_depth != skills_screen_depth) return;
    // Cleared even when the screen is closed, so that an old request does not linger. While the
    // screen is covered, the return above leaves it set.
    skills_redraw_pending = false;
    if (!skills_screen_open) return;
    // The list is not rebuilt here. New values and modifiers show at once, since drawing reads
    // them from the player, but skills that became visible wait for the next rebuild.
    view.clamp();
    draw_skills_screen(view.list, view.cursor, view.top);
}

void do_skills_screen() {
    const MenuScreen screen;
    const ScopedValue open(skills_screen_open, true);
    skills_screen_depth = screen_save_depth;
    Term_clear();
    // Each visit starts at the top of the list. The folds are kept in the player's skills and so
    // outlast the screen.
    view = {};
    view.rebuild();
    for (;;) {
        view.clamp();
        draw_skills_screen(view.list, view.cursor, view.top);
        const Key key = read_key();
        bool positioned = false;
        if (act(key, positioned)) break;
        // A key may have shortened the list or moved past its end, so the position is held within
        // it before the scrolling below uses it.
        view.clamp();
        if (positioned) continue;
        const int h = Term_get_size().h;
        if (view.cursor < view.top) view.top = view.cursor;
        // Scrolls down just enough to put the cursor on the last row: with h = 24, cursor 20 and
        // top 0, top becomes 20 - 24 + 4 + 1 = 1.
        if (view.cursor >= view.top + h - LIST_TOP_ROW)
            view.top = view.cursor - h + LIST_TOP_ROW + 1;
    }
}

void dump_skills(std::FILE* file) {
    SkillList list;
    // Folds are ignored, but hidden skills stay out, and so do empty branches when
    // `hide_unusable_skills` is on.
    build_skill_list(list, true);
    Term_clear();
    std::fputs(format_str("\nSkills (points left: %d)", player_ptr->skill_points).c_str(), file);
    for (const skill_list_entry& e : list) {
        const int s = e.skill;
        // A father without points of its own is skipped while its trained children are written,
        // still indented by their full depth.
        if (!has_content(s) && s != ALWAYS_DUMPED) continue;
        std::string line(static_cast<std::size_t>(4 * e.depth), ' ');
        const char marker = tree_marker(s, true);
        line += format_str(" %c %s", marker == '+' ? '-' : marker,
                           skill_table[static_cast<std::size_t>(s)].name);
        const skill_player& p = own(s);
        // The line break goes before each entry, which also ends the heading; the one after the
        // loop closes the last line.
        std::fputc('\n', file);
        if (p.flags1 & SKILL_FLAG_DUMMY) {
            std::fputs(line.c_str(), file);
            continue;
        }
        std::string out = format_str("%-50s%02d.%03d", line, p.value / 1000, p.value % 1000);
        out += p.mod == 0 ? std::string(" [-----]")
                          : format_str(" [%0d.%03d]", p.mod / 1000, p.mod % 1000);
        std::fputs(out.c_str(), file);
    }
    std::fputc('\n', file);
}

int get_skill_value(int skill) {
    if (skill < 0 || skill >= MAX_SKILLS) return 0;
    return own(skill).value / SKILL_STEP;
}

int get_skill_scaled(const player_type&, int skill, int max) {
    if (skill < 0 || skill >= MAX_SKILLS) return 0;
    // In thousandths, 50000 gives the full `max`: 5000 * 100 * 100 / 500000 = 100 for max 100, and
    // 25000 gives 50. The first division drops the last digit of the value. The product is formed
    // in 64 bits and then cut to 32 unsigned bits, so very large arguments would wrap.
    const auto scaled = static_cast<std::uint32_t>(std::int64_t{own(skill).value / 10} * max * 100);
    return static_cast<int>(scaled / 500000u);
}

void reset_skills_view_state() {
    skills_view_state = {};
}
