// Overflows a signed int, which the undefined behaviour sanitizer reports.
// A build whose findings are fatal ends here with a failure; one that only
// prints them would go on and end with 0, and a fuzzer built that way would
// keep none of the inputs that caused a finding.
#include <cstdio>
#include <cstdlib>

int main(int argc, char**) {
    volatile int large = 2147483600;
    volatile int more = 100 + argc;
    const int sum = large + more;
    std::printf("the overflow went on: %d\n", sum);
    return 0;
}
