#pragma once

// What the benchmarks that measure against `cat` share: input bytes, the shell reference
// commands, and a reporter that prints each measurement beside its reference.

#include "platform/PrivateTempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Bytes that no compressor or page deduplication can shortcut; the same seed gives the
// same bytes.
std::string randomBytes(std::size_t size, unsigned seed);

// A path in single quotes, for the reference commands (the benchmarks' own folders hold
// no quotes).
std::string quoted(const std::string &path);

// Runs a shell command; a failing reference ends the benchmark with a message.
void run(const std::string &command);

// Ends the benchmark with "<what> failed".
[[noreturn]] void fail(const std::string &what);

// Reports the bytes each iteration handled, so the console shows a throughput.
void setBytesPerIteration(benchmark::State &state, std::int64_t bytes);

// Times a reference command: one run per iteration, the length of output as its bytes.
void timeReference(benchmark::State &state, const std::string &command, const std::string &output);

// The command followed by `sync` of its output: what a write that waits for the disk costs.
std::string thenSync(const std::string &command, const std::string &output);

// The one Setup of a benchmark program, made on first use in a private temporary folder
// named with prefix, and deleted by the program's main() after all runs.
template<typename Setup> Setup &sharedSetup(const char *prefix)
{
    static Setup *instance = [prefix] {
        auto folder = platform::PrivateTempFolder::create(prefix);
        if (!folder)
            fail("temporary folder");
        return new Setup(std::move(*folder));
    }();
    return *instance;
}

// After all runs, prints "what: ours / reference = R (target <= T)" for every pair whose
// two benchmarks ran (the mean when there were repetitions).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Ratio {
        std::string what;
        std::string ours;
        std::string reference;
    };

    RatioReporter(std::vector<Ratio> ratios, double target);

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    double seconds(const std::string &benchmarkName) const;

    std::vector<Ratio> m_ratios;
    double m_target;
    std::map<std::string, double> m_seconds;
};

} // namespace bench
