// SPDX-License-Identifier: MIT
#include "FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace fuzzsupport {
namespace {

std::string MakeScratch() {
    struct stat status {};
    // The memory-backed /dev/shm serves only when it is a writable directory; otherwise /tmp does.
    std::string base = ::stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) &&
                               ::access("/dev/shm", W_OK) == 0
                           ? "/dev/shm"
                           : "/tmp";
    std::string pattern = base + "/tamsa-fuzz-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable, NUL-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) Failed(__FILE__, __LINE__, "mkdtemp");
    return name.data();
}

std::string scratch;

void RemoveScratch() {
    std::string command = "rm -rf '" + scratch + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", scratch.c_str());
}

}  // namespace

const std::string &ScratchDirectory() {
    if (scratch.empty()) {
        scratch = MakeScratch();
        // Registered after `scratch` is constructed, so at exit the removal runs before the string
        // is destroyed.
        std::atexit(RemoveScratch);
    }
    return scratch;
}

void WriteWholeFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.good()) Failed(__FILE__, __LINE__, path.c_str());
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadWholeFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace fuzzsupport
