#include "engine/replay/build_id.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/replay/replay_file.h"

namespace ts {
namespace {

// The linker's own identity of this executable (its GNU build-id note), read from memory.
int findBuildIdNote(dl_phdr_info* info, std::size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        const char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* name = at + sizeof(ElfW(Nhdr));
            const char* desc = name + ((note->n_namesz + 3) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0 && desc + note->n_descsz <= end) {
                for (std::size_t k = 0; k < note->n_descsz; ++k) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[k]));
                    id += hex;
                }
                return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;  // the first object listed is the executable; the libraries are not ours
}

std::string hashOfExecutable() {
    std::ifstream exe("/proc/self/exe", std::ios::binary);
    std::uint64_t h = fnv1a(nullptr, 0);
    std::vector<char> chunk(1 << 20);
    while (exe) {
        exe.read(chunk.data(), std::streamsize(chunk.size()));
        h = fnv1a(chunk.data(), std::size_t(exe.gcount()), h);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)h);
    return hex;
}

}  // namespace

const std::string& buildId() {
    // What the linker says this build is; a stamp compiled into one file would outlive a rebuild
    // of the others. Without the note, the executable's bytes say it (slower: it is read whole).
    static const std::string id = [] {
        std::string note;
        dl_iterate_phdr(findBuildIdNote, &note);
        return note.empty() ? hashOfExecutable() : note;
    }();
    return id;
}

}  // namespace ts
