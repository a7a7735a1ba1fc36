// Runs a fuzz harness over saved inputs without a fuzzing engine, as CI does with each corpus: every
// file named, or found in a folder named, goes through the harness once. An input that crashes is
// caught by the sanitizers; one that runs longer than FINGORA_FUZZ_TIMEOUT seconds (default 25)
// fails the run, since a parser that hangs on a file hangs the program that reads it.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) __attribute__((weak));

namespace {

char g_current[4096];

void onAlarm(int)
{
    static const char prefix[] = "fuzz replay: input ran too long: ";
    (void)!write(2, prefix, sizeof prefix - 1);
    (void)!write(2, g_current, strnlen(g_current, sizeof g_current));
    (void)!write(2, "\n", 1);
    _exit(3);
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    const char *timeoutText = std::getenv("FINGORA_FUZZ_TIMEOUT");
    const unsigned timeout = timeoutText ? unsigned(std::atoi(timeoutText)) : 25u;
    std::signal(SIGALRM, onAlarm);

    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
            }
        } else {
            inputs.push_back(path);
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz replay: no inputs\n");
        return 2;
    }
    for (const auto &path : inputs) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", path.c_str());
            return 2;
        }
        const std::vector<uint8_t> bytes {
            std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::snprintf(g_current, sizeof g_current, "%s", path.c_str());
        alarm(timeout);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        alarm(0);
    }
    std::printf("fuzz replay: %zu inputs passed\n", inputs.size());
    return 0;
}
