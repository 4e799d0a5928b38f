// The settings file: read, every value asked for, one changed and written back.
#include "platform/ini_file.h"
#include "common/paths.h"
#include "platform/files.h"
#include "support.h"
#include "support/test_folders.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    const std::string path = program_dir + "/fuzz.ini";
    put_file(path, fuzz::as_text({data, size}));
    platform::IniFile file(path);
    std::string section;
    // The loop walks a copy, since set is called on the file meanwhile.
    for (const std::string& line : std::vector<std::string>(file.lines())) {
        // "[Main]" gives "Main"; without a closing bracket, the rest of the line is the name. Keys
        // before the first section go under an empty one.
        if (line.starts_with('[')) section = line.substr(1, line.find(']') - 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        file.get_int(section, key, 0);
        // Appending changes each value: "5" becomes "51".
        file.set(section, key, file.get_text(section, key, "") + "1");
    }
    file.set("Fuzz", "added", "1");
    (void)file.save();
    return 0;
}
