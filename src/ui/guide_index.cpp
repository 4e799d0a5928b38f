/*
 * Loads the guide text into guide_index: its lines, the chapters named in its contents block, and
 * the topic names that the scripts supply. init_guide empties the index, reads the file whole and
 * collects the chapters in the same pass that stores the lines. A missing, unreadable or empty
 * file is reported and ends the load before the scripts are asked. A file that is too long is
 * reported and cut, and still gets its topic lists.
 */
#include "ui/guide_index.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/text.h"
#include "platform/files.h"
#include "script/script_calls.h"
#include "state/guide_index.h"
#include "state/message_log.h"
#include "ui/info_files.h"
#include "ui/messages.h"

#include <cerrno>

namespace {

constexpr std::string_view TRY_UPDATING =
    "\377y Try updating it via =U or the Cavrune-Updater or download it manually.";

/// The chapter of a contents line: "(code) title" or " ... (code) title".
void index_contents_line(std::string_view line) {
    std::size_t open = npos;
    // An indented line may have other text before its '('; a line that starts with neither a space
    // nor '(' is no chapter.
    if (line.starts_with(' ')) open = line.find('(');
    else if (line.starts_with('(')) open = 0;
    if (open == npos) return;
    const std::size_t close = line.find(')', open + 1);
    if (close == npos) return;
    const std::string_view title = trim(line.substr(close + 1));
    if (title.empty()) return;
    if (std::ssize(guide_index.chapters) >= GUIDE_CHAPTERS_MAX) return;
    // For "(3.1) Races" this stores "3.1" and "Races". The title was found not to be empty, so the
    // search for its first character cannot fail.
    guide_index.chapters.push_back(
        {cut_to(line.substr(open + 1, close - open - 1), GUIDE_CHAPTER_CODE_MAX),
         cut_to(line.substr(line.find_first_not_of(' ', close + 1)), GUIDE_NAME_MAX)});
}

void read_topic_list(std::vector<std::string>& names, std::string_view count_code,
                     std::string_view element, std::size_t capacity) {
    names.clear();
    const int count = exec_lua(count_code);
    // The script arrays count from 1. The capacity bounds the list whatever count the script
    // reports.
    for (int i = 1; i <= count && names.size() < capacity; ++i)
        names.push_back(
            cut_to(string_exec_lua(format_str("return %s[%d]", element, i)), GUIDE_NAME_MAX));
}

} // namespace

void read_guide_topic_lists() {
    read_topic_list(guide_index.races, "return guide_races", "guide_race", 64);
    read_topic_list(guide_index.classes, "return guide_classes", "guide_class", 64);
    read_topic_list(guide_index.skills, "return guide_skills", "guide_skill", 128);
    read_topic_list(guide_index.schools, "return guide_schools", "guide_school", 64);
    read_topic_list(guide_index.spells, "return guide_spells", "guide_spell", 256);
}

void init_guide() {
    guide_index = {};
    const std::string path = join_path(program_dir, GUIDE_FILE_NAME);
    const std::optional<std::string> contents = platform::read_file(path);
    if (!contents) {
        guide_index.open_error = platform::last_error();
        if (guide_index.open_error == ENOENT) {
            c_msg_print("\377yThe file Cavrune-Guide.txt wasn't found in your Cavrune folder.");
            message_add(TRY_UPDATING);
        } else {
            c_msg_format("\377yThe file Cavrune-Guide.txt couldn't be opened from your Cavrune "
                         "folder (%d).",
                         guide_index.open_error);
        }
        return;
    }

    const std::vector<std::string_view> pieces = text_pieces(*contents, GUIDE_LINE_WIDTH);
    const int count = static_cast<int>(pieces.size());
    bool in_contents = false;
    for (int i = 0; i < count && i < GUIDE_LINES_MAX; ++i) {
        const std::string_view line = pieces[i];
        guide_index.lines.emplace_back(line);
        // The first empty line after "Contents" sets contents_end. From then on lines are only
        // stored, so a later "(x) y" in the body makes no chapter.
        if (guide_index.contents_end >= 0) continue;
        if (!in_contents) in_contents = line == "Contents";
        else if (line.empty()) guide_index.contents_end = i;
        else index_contents_line(line);
    }
    // An index, not a count: an empty file leaves -1 here.
    guide_index.last_line = count - 1;

    if (count == 0) {
        message_add("\377yThe file Cavrune-Guide.txt seems to be empty.");
        message_add(TRY_UPDATING);
        return;
    }
    if (guide_index.last_line > GUIDE_LINES_MAX - 1) {
        message_add(format_str("\377yThe file Cavrune-Guide.txt was too big (%d/%d lines) to "
                               "load completely!",
                               guide_index.last_line, GUIDE_LINES_MAX));
        message_add("\377y Update your client via Cavrune-Updater or install the latest client "
                    "manually.");
        // Brings the index back to the last line that the loop stored, since the loop stopped at
        // GUIDE_LINES_MAX.
        guide_index.last_line = GUIDE_LINES_MAX - 1;
    }
    read_guide_topic_lists();
}
