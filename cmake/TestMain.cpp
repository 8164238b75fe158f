// The main() of every test program: GoogleTest's own, plus a line naming the shuffle seed when a
// shuffled run fails, so the same order can be run again (the brief printer omits the seed).
#include <gtest/gtest.h>

#include <iostream>

namespace {

class ShuffleSeedPrinter : public ::testing::EmptyTestEventListener {
    void OnTestIterationEnd(const ::testing::UnitTest& unit, int /*iteration*/) override {
        if (GTEST_FLAG_GET(shuffle) && !unit.Passed()) {
            std::cout << "Tests ran shuffled with seed " << unit.random_seed()
                      << "; repeat the order with GTEST_RANDOM_SEED=" << unit.random_seed()
                      << " (or --gtest_random_seed=" << unit.random_seed() << ")\n"
                      << std::flush;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);
    return RUN_ALL_TESTS();
}
