// The game's info files of lib/game. The first byte picks the reader.
#include "common/paths.h"
#include "support.h"
#include "support/test_folders.h"
#include "ui/info_files.h"

#include <array>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    // The reader's byte must exist before it is read and taken off the size.
    if (size == 0) return 0;
    constexpr std::array readers{read_monster_races, read_monster_symbols, read_object_kinds,
                                 read_artifacts, read_feature_symbols};
    const std::string path = program_dir + "/fuzz.txt";
    put_file(path, fuzz::as_text({data + 1, size - 1}));
    // The remainder makes every byte value a valid index: 7 % 5 = 2 picks read_object_kinds.
    readers[data[0] % readers.size()](path);
    return 0;
}
