#pragma once

#include <string>

// The checkout's data and fixture folders. They are found when a test runs, not written
// into the test programs as they are built, so a fresh clone in another folder compiles
// to the same objects and its build is served by the compiler cache.
namespace plimo::test {
const std::string& SourceFolder();
const std::string& DataFolder();
const std::string& FixturesFolder();
} // namespace plimo::test

#define PLIMO_DATA (::plimo::test::DataFolder())
#define PLIMO_FIXTURES (::plimo::test::FixturesFolder())
