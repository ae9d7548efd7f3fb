// contentgen --out GAME_FOLDER --content SOURCES [--only NAME...]
// Runs every registered generator, several at a time.
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace contentgen {
namespace {
struct Entry {
    // The registry stores this pointer, not a copy of the text, so the name must stay valid until
    // the last worker has printed it.
    const char* name;
    GeneratorFn fn;
};
// A function-local static is built on first use, so a Generator constructed during static
// initialisation in another source file can register here whatever the initialisation order.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

Generator::Generator(const char* name, GeneratorFn fn) {
    registry().push_back({name, fn});
}

} // namespace contentgen

int main(int argc, char** argv) {
    using namespace contentgen;
    Context ctx;
    std::vector<std::string> only;
    // A flag given last with no value after it matches none of the option branches and ends in the
    // usage message.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            ctx.out = argv[++i];
        else if (!std::strcmp(argv[i], "--content") && i + 1 < argc)
            ctx.content = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only.push_back(argv[++i]);
        else {
            std::fprintf(stderr, "usage: contentgen --out DIR --content DIR [--only NAME]...\n");
            return 2;
        }
    }
    if (ctx.out.empty() || ctx.content.empty()) {
        std::fprintf(stderr, "contentgen: --out and --content are required\n");
        return 2;
    }
    std::vector<Entry> jobs;
    for (const Entry& e : registry())
        if (only.empty() || std::find(only.begin(), only.end(), e.name) != only.end())
            jobs.push_back(e);
    // Registration order depends on the link order; sort so runs look the same.
    std::sort(jobs.begin(), jobs.end(),
              [](const Entry& a, const Entry& b) { return std::strcmp(a.name, b.name) < 0; });

    // Workers claim jobs by incrementing this counter, so no index is handed out twice, and a
    // worker stops once its index reaches the end of the list.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printMutex;
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            auto start = std::chrono::steady_clock::now();
            try {
                jobs[i].fn(ctx);
            } catch (const std::exception& e) {
                std::lock_guard lock(printMutex);
                std::fprintf(stderr, "contentgen: %s: %s\n", jobs[i].name, e.what());
                // A failed job does not stop the others; it only turns the exit code into 1.
                failed = true;
                continue;
            }
            // The time is taken before locking, so waiting for another worker's output is not
            // counted.
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::lock_guard lock(printMutex);
            std::printf("contentgen: %-24s %6.2f s\n", jobs[i].name, s);
        }
    };
    // hardware_concurrency may return 0 and the job list may be empty, so at least one thread
    // starts. Three jobs on eight cores give three threads.
    unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), unsigned(jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back(worker);
    for (auto& t : threads)
        t.join();
    return failed ? 1 : 0;
}
