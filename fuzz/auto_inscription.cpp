// An auto-inscription file of the user folder, in any layout that a client ever wrote (an old one
// is written back in the current layout), and then its rules at work: on a floor item and on an
// item in the pack.
#include "common/paths.h"
#include "menus/auto_inscription_files.h"
#include "state/auto_inscriptions.h"
#include "state/items.h"
#include "state/options.h"
#include "support.h"
#include "support/test_folders.h"
#include "ui/auto_pickup.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    fuzz::begin_input();
    clear_auto_inscriptions();
    put_file(user_path("fuzz.ins"), fuzz::as_text({data, size}));
    load_auto_inscriptions("fuzz");

    auto_pickup = auto_destroy = true;
    apply_auto_pickup("You see a Potion of Cure Light Wounds {@q1}.");
    inventory[0].tval = 1;
    inventory_name[0] = "a Flask of oil {@v1} {cursed}";
    inventory_name_mark[0] = {};
    apply_auto_inscription(0, false);
    apply_auto_inscription(0, true);
    return 0;
}
