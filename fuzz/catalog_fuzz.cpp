// The content catalog: its text, the entries' fields the more-games panel reads, and their links
// through the URL check that decides what may be opened.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/catalog_reader.h"
#include "engine/net/url_parts.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ts::fuzz::QuietLog quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ts::CatalogLoad load = ts::readCatalog(text);
    if (!load.succeeded && !load.entries.empty()) __builtin_trap();
    for (const ts::CatalogEntry& entry : load.entries) {
        (void)entry.hasLabel("MoreGames");
        (void)entry.number("order");
        (void)entry.text("gameName");
        const std::string link = entry.text("androidLink");
        if (ts::isWebUrl(link) && ts::isFileUrl(link)) __builtin_trap();
        if (ts::isWebUrl(link) && link.find_first_of(" \n\r\t") != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
