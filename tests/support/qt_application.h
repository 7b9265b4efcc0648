// One QApplication for a whole test program, offscreen unless the caller
// names a platform. Each test program that shows widgets registers it once:
//   JV_QT_TEST_APPLICATION("test_ui");
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

class QtApplicationEnvironment : public ::testing::Environment {
  public:
    explicit QtApplicationEnvironment(std::string name) : name_(std::move(name)) {}
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {name_.data(), nullptr};
    std::unique_ptr<QApplication> app_;
};

#define JV_QT_TEST_APPLICATION(name)                                           \
    [[maybe_unused]] ::testing::Environment* const gQtApplicationEnvironment = \
        ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(name))
