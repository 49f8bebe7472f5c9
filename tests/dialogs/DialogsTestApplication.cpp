// One application object for every test of the dialogs, made before the first
// test and gone after the last (on the offscreen platform the test runner
// sets).
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CAppTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "dialogs_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new CAppTestEnvironment);

} // namespace
