// The call list reader: any file gives entries with a callsign, and the list it gives is
// written and read back unchanged.
#include "dialogs/call_list.h"
#include "fuzz_support.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = FuzzFolder() + "callto.lst";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const TCallList list = LoadCallList(file);
    for (const TCallListEntry& entry : list) {
        QV_FUZZ_CHECK(!entry.Callsign.empty());
        QV_FUZZ_CHECK(FindCallListEntry(list, entry.Callsign) >= 0);
    }
    QV_FUZZ_CHECK(SaveCallList(file, list));
    QV_FUZZ_CHECK(LoadCallList(file) == list);
    return 0;
}
