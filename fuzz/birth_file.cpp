// The birth file that remembers a character's last choices.
#include "menus/birth_file.h"
#include "common/paths.h"
#include "support.h"
#include "support/test_folders.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    put_file(user_path("fuzz.dna"), fuzz::as_text({data, size}));
    load_birth_file("fuzz.dna");
    return 0;
}
