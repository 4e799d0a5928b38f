// The guide file in the program folder, indexed as at start-up.
#include "common/paths.h"
#include "support.h"
#include "support/test_folders.h"
#include "ui/guide_index.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    fuzz::begin_input();
    put_file(program_dir + "/Cavrune-Guide.txt", fuzz::as_text({data, size}));
    init_guide();
    return 0;
}
