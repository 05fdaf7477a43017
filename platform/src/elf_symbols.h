// Function symbols read from the symbol tables of an ELF file on disk.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::detail {

// Finds the function of the ELF file at path that holds the link-time address:
// its name (as stored, not demangled) and its link-time start. The full symbol
// table is used when the file still has one, else the dynamic one. Every offset
// is checked against the file's size; a damaged or foreign file gives false.
bool ElfFunctionAt(const char* path, std::uintptr_t address, char* name, std::size_t size,
                   std::uintptr_t& start);

}  // namespace plat::detail
