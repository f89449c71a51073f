/*
 * Shared helpers for the benchmarks that compare against `cat`. They provide repeatable
 * incompressible input, shell reference commands that end the program when they fail, byte counts
 * that turn times into throughput, and a console reporter. The reporter records each run's
 * adjusted real time as Google Benchmark hands it runs. After the normal console output, it pairs
 * each of our benchmarks with its reference and prints their ratio beside a target.
 */
#include "bench/common/CatReference.h"

#include "platform/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace bench {

std::string randomBytes(std::size_t size, unsigned seed)
{
    // Each mt19937 draw is cut to its low 8 bits by the char cast, so the bytes depend only on
    // size and seed.
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator());
    return bytes;
}

std::string quoted(const std::string &path)
{
    return "'" + path + "'";
}

void run(const std::string &command)
{
    // std::system gives non-zero both when the shell cannot run and when the command exits with a
    // failure status.
    if (std::system(command.c_str()) != 0)
        fail(command);
}

void fail(const std::string &what)
{
    std::fprintf(stderr, "%s failed\n", what.c_str());
    std::exit(1);
}

void setBytesPerIteration(benchmark::State &state, std::int64_t bytes)
{
    // The total is iterations times bytes, so the console divides it by the elapsed time to show
    // bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

void timeReference(benchmark::State &state, const std::string &command, const std::string &output)
{
    for (auto _ : state)
        run(command);
    // The byte count is the length of the output left by the last iteration. A missing output file
    // ends the program.
    const std::optional<std::int64_t> written = platform::fileLength(output);
    if (!written)
        fail(output);
    setBytesPerIteration(state, *written);
}

std::string thenSync(const std::string &command, const std::string &output)
{
    // With &&, sync runs only after the command succeeds, and the whole line fails if either part
    // fails.
    return command + " && sync " + quoted(output);
}

RatioReporter::RatioReporter(std::vector<Ratio> ratios, double target)
    : m_ratios(std::move(ratios))
    , m_target(target)
{ }

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs)
        m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    for (const Ratio &ratio : m_ratios) {
        const double ours = seconds(ratio.ours), reference = seconds(ratio.reference);
        // A benchmark left out by a filter has no rows and reads 0, so its pair prints nothing
        // instead of dividing by zero.
        if (ours > 0 && reference > 0)
            std::printf("%s: %s / %s = %.2f (target <= %.2f)\n", ratio.what.c_str(), ratio.ours.c_str(),
                        ratio.reference.c_str(), ours / reference, m_target);
    }
}

// Benchmark names carry their arguments after a "/"; with repetitions the mean has its own
// row, which then stands for the benchmark.
double RatioReporter::seconds(const std::string &benchmarkName) const
{
    double single = 0;
    for (const auto &[name, value] : m_seconds) {
        // The trailing "/" keeps "BM_CatSave" from matching rows of
        // "BM_CatSaveThenSync/iterations:5/real_time".
        if (name.rfind(benchmarkName + "/", 0) != 0)
            continue;
        if (name.ends_with("_mean"))
            return value;
        // Rows containing "real_time_" are other aggregates, such as median or stddev, and never
        // stand for the benchmark.
        if (name.find("real_time_") == std::string::npos)
            single = value;
    }
    return single;
}

} // namespace bench
