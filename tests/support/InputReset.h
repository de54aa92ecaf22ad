// Before every test of a window suite, input an earlier test left waiting or held down is forgotten.
#pragma once

#include "platform/gui/GuiTestHarness.h"

#include <gtest/gtest.h>

class InputReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { GuiTest::ForgetInput(); }
};

inline void InstallInputReset() { ::testing::UnitTest::GetInstance()->listeners().Append(new InputReset); }
