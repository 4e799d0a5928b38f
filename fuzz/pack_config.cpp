// A sound or music pack's config file. The first byte picks which.
#include "audio/config.h"
#include "support.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    if (size == 0) return 0;
    const EventKind kind = data[0] % 2 == 0 ? EventKind::sound : EventKind::music;
    parse_config_entries(fuzz::as_text({data + 1, size - 1}), kind);
    return 0;
}
