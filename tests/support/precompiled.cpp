// Holds the precompiled header that every test program reuses (tests/CMakeLists.txt);
// gtest_main gives it its main.
