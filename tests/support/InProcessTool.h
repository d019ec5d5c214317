// Runs a command-line tool's body (what its main calls) inside the test
// process: the words of a command line in, the exit code and both output
// streams out. Cheaper than starting the tool, so a tool's tests start the
// real program only where the process itself is what they check.
#pragma once

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

using ToolBody = std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)>;

struct ToolBodyRun {
    int status = -1;
    std::string out;     // what the tool wrote to standard output
    std::string err;     // ... and to standard error
    std::string output;  // both, standard output first
};

// `words` is the command line without the program name, split at single
// spaces (no quoting: the callers' arguments are paths and fixed words);
// the empty string is no arguments at all.
inline ToolBodyRun runToolBody(const ToolBody& body, const std::string& words) {
    std::vector<std::string> args;
    for (size_t start = 0; start < words.size();) {
        const size_t space = words.find(' ', start);
        const size_t end = space == std::string::npos ? words.size() : space;
        if (end > start) args.push_back(words.substr(start, end - start));
        start = end + 1;
    }
    std::ostringstream out;
    std::ostringstream err;
    ToolBodyRun run;
    run.status = body(args, out, err);
    run.out = out.str();
    run.err = err.str();
    run.output = run.out + run.err;
    return run;
}

}  // namespace testsupport
