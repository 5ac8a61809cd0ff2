// Names the cases of a parameterised suite after their rows, so that a test name says what the
// case is and stays the same from build to build: each case struct has a `name`, whose letters
// and digits make the test name (anything else becomes an underscore).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace Waystrike::Testing {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
  }
};

}  // namespace Waystrike::Testing
