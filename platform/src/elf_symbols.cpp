/*
 * Names the function at an address by reading an ELF file's section headers and symbol tables in
 * place. ElfFunctionAt gets the file from Map, which keeps recent mappings in g_cache, checks the
 * header, then hands each symbol table to Search until one has the function. The name is copied
 * out, because a later Map may unmap the file it came from.
 */
#include "elf_symbols.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace plat::detail {
namespace {

// A few mapped files are kept: a stack dump looks up many addresses in the same
// handful of files. Mapping and reading use no heap, so this works in a fault handler.
struct MappedFile {
  char path[512];
  const unsigned char* data;
  std::size_t size;
};
constexpr int kCacheSize = 4;
MappedFile g_cache[kCacheSize] = {};
// Slots are refilled in turn, so a fifth file replaces the first.
int g_nextSlot = 0;

const MappedFile* Map(const char* path) {
  for (const MappedFile& f : g_cache)
    if (f.data && std::strcmp(f.path, path) == 0) return &f;
  // The path is the cache key and must fit with its terminator, at most 511 characters, for the
  // strcpy below.
  if (std::strlen(path) >= sizeof g_cache[0].path) return nullptr;
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* data = MAP_FAILED;
  // The size test lets ElfFunctionAt read the ELF header without another check.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(sizeof(Elf64_Ehdr)))
    data = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (data == MAP_FAILED) return nullptr;
  // The old file is dropped only now that the new one is mapped, so a failure leaves the cache
  // whole. Pointers into the dropped file end here.
  MappedFile& slot = g_cache[g_nextSlot];
  g_nextSlot = (g_nextSlot + 1) % kCacheSize;
  if (slot.data) munmap(const_cast<unsigned char*>(slot.data), slot.size);
  std::strcpy(slot.path, path);
  slot.data = static_cast<const unsigned char*>(data);
  slot.size = static_cast<std::size_t>(st.st_size);
  return &slot;
}

bool InFile(const MappedFile& f, std::uint64_t offset, std::uint64_t length) {
  // Subtracting avoids the wrap of offset + length: with size 100, offset 90 and length 20, 20 <=
  // 10 fails.
  return offset <= f.size && length <= f.size - offset;
}

// Searches one symbol table section; true when a function holding the address was found.
bool Search(const MappedFile& f, const Elf64_Shdr* sections, unsigned count, const Elf64_Shdr& table,
            std::uintptr_t address, char* name, std::size_t size, std::uintptr_t& start) {
  if (table.sh_entsize != sizeof(Elf64_Sym) || table.sh_link >= count) return false;
  if (!InFile(f, table.sh_offset, table.sh_size) || table.sh_offset % alignof(Elf64_Sym)) return false;
  const Elf64_Shdr& strings = sections[table.sh_link];
  if (!InFile(f, strings.sh_offset, strings.sh_size)) return false;
  const auto* symbols = reinterpret_cast<const Elf64_Sym*>(f.data + table.sh_offset);
  std::size_t n = table.sh_size / sizeof(Elf64_Sym);
  // The innermost sized function that holds the address; size-less symbols are
  // passed over, as they would name a far-away function as often as the right one.
  const Elf64_Sym* best = nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    const Elf64_Sym& s = symbols[i];
    unsigned type = ELF64_ST_TYPE(s.st_info);
    if ((type != STT_FUNC && type != STT_GNU_IFUNC) || s.st_shndx == SHN_UNDEF || !s.st_size) continue;
    // A function at 0x1000 of size 0x20 holds 0x101f but not 0x1020. The first test keeps the
    // unsigned subtraction from wrapping.
    if (s.st_value > address || address - s.st_value >= s.st_size) continue;
    if (!best || s.st_value > best->st_value) best = &s;
  }
  if (!best || best->st_name >= strings.sh_size) return false;
  const char* text = reinterpret_cast<const char*>(f.data + strings.sh_offset + best->st_name);
  std::size_t room = strings.sh_size - best->st_name;
  std::size_t len = strnlen(text, room);
  // len equals room when no terminator lies before the section's end.
  if (len == room || len == 0 || size == 0) return false;
  // A long name is cut to fit, not refused.
  if (len >= size) len = size - 1;
  std::memcpy(name, text, len);
  name[len] = 0;
  start = best->st_value;
  return true;
}

}  // namespace

bool ElfFunctionAt(const char* path, std::uintptr_t address, char* name, std::size_t size,
                   std::uintptr_t& start) {
  const MappedFile* f = Map(path);
  if (!f) return false;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(f->data);
  if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64)
    return false;
  if (header->e_shentsize != sizeof(Elf64_Shdr) || header->e_shnum == 0) return false;
  if (!InFile(*f, header->e_shoff, std::uint64_t{header->e_shnum} * sizeof(Elf64_Shdr)) ||
      header->e_shoff % alignof(Elf64_Shdr))
    return false;
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(f->data + header->e_shoff);
  // The full table goes first, since the dynamic one lacks local functions.
  for (unsigned type : {unsigned{SHT_SYMTAB}, unsigned{SHT_DYNSYM}}) {
    for (unsigned i = 0; i < header->e_shnum; ++i) {
      if (sections[i].sh_type != type) continue;
      if (Search(*f, sections, header->e_shnum, sections[i], address, name, size, start)) return true;
    }
  }
  return false;
}

}  // namespace plat::detail
