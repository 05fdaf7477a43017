// bench_volume: reads the items of a generated data set in full through the
// mounted volume, as disk files (open/read/close, and the engine's file class), from
// a zip through PhysicsFS, and by inflating the volume's own compressed bytes in
// memory with zlib and with libdeflate; reports bytes per second of each and the
// volume's ratios to the others, for all items and for the small ones alone. The
// read/ runs find every file in the page cache (the files of a running game); the
// cold/ runs drop them from it before each pass (a first load from the disk).
//
//   bench_volume [benchmark flags]   the full data set (about 2,000 files, 50 MB)
//   bench_volume --smoke             a 20-file set read once through every path:
//                                    exit 0 only when all of them deliver the same bytes
//
// Stable figures: taskset -c 4,5 bench_volume --benchmark_repetitions=5
//                 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "korvel_Engine.h"
#include "korvel_VolFile.h"
#include "engine_files.h"
#include "page_cache.h"
#include "ratio_reporter.h"
#include "readers.h"
#include "smoke_flag.h"
#include "workspace.h"

namespace volbench {
namespace {

// The engine's log, settings and user folders stay in the build tree: the log's
// last line is written when the engine library unloads, after the data set is gone.
void KeepEngineFilesInBuildTree(const Workspace& ws) {
  benchflags::KeepEngineFilesInBuildTree("volume", ws.folder);
  // The engine's start mounts what this pattern finds: nothing, so that the one
  // volume read is the one mounted below.
  setenv("Volume\\Path", (ws.folder + "/none/*.vol").c_str(), 1);
}

// Items of at most this many bytes are the small ones: settings, texts and small sprites.
constexpr std::uint32_t kSmallItemSize = 8192;

struct Paths {
  ChunkStore store;  // before the readers that use it
  std::unique_ptr<Reader> volume, disk, cfile, physfs, inflate, libdeflate;
};

// Every path must deliver every item's bytes, as made, before any is timed.
bool Verify(const Workspace& ws, Paths& paths, std::vector<unsigned char>& buffer) {
  const struct {
    const char* name;
    Reader* reader;
  } list[] = {{"volume", paths.volume.get()},   {"disk", paths.disk.get()},
              {"cfile", paths.cfile.get()},     {"physfs", paths.physfs.get()},
              {"inflate", paths.inflate.get()}, {"libdeflate", paths.libdeflate.get()}};
  bool ok = true;
  for (const auto& path : list) {
    std::size_t bad = 0;
    for (std::size_t i = 0; i < ws.items.size(); ++i) {
      const Item& item = ws.items[i];
      std::memset(buffer.data(), 0, item.size);
      const std::uint32_t got = path.reader->ReadItem(i, buffer.data());
      const auto crc = static_cast<std::uint32_t>(crc32(0, buffer.data(), got));
      if (got != item.size || crc != item.crc) {
        if (bad++ < 3)
          std::fprintf(stderr, "%s: %s: %u bytes, CRC %08x; made %u bytes, CRC %08x\n", path.name, item.alias.c_str(),
                       got, crc, item.size, item.crc);
        ok = false;
      }
    }
    if (bad) std::fprintf(stderr, "%s: %zu of %zu items differ\n", path.name, bad, ws.items.size());
  }
  return ok;
}

// One timed pass reads the listed items whole, in order. With files to drop, each
// pass first drops them from the page cache (untimed), so that it reads from the disk.
void ReadPass(benchmark::State& state, Reader* reader, const std::vector<std::size_t>* indexes,
              const std::vector<Item>* items, unsigned char* buffer, const std::vector<std::string>* dropFiles) {
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    if (dropFiles) {
      state.PauseTiming();
      const bool dropped = DropFromPageCache(*dropFiles);
      state.ResumeTiming();
      if (!dropped) {
        state.SkipWithError("cannot drop the files from the page cache");
        break;
      }
    }
    for (std::size_t i : *indexes) {
      const std::uint32_t got = reader->ReadItem(i, buffer);
      if (got != (*items)[i].size) {
        state.SkipWithError(("short read of " + (*items)[i].alias).c_str());
        break;
      }
      bytes += got;
    }
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["items"] = benchmark::Counter(static_cast<double>(indexes->size()) * static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

void Describe(const Workspace& ws, std::size_t packedItems, const std::vector<std::size_t>& small) {
  std::printf("data set: %zu files, %.1f MB (", ws.items.size(), static_cast<double>(ws.totalBytes) / 1e6);
  for (int k = 0; k < 3; ++k)
    std::printf("%s%s %u files %.1f MB", k ? ", " : "", KindName(static_cast<Kind>(k)), ws.kindFiles[k],
                static_cast<double>(ws.kindBytes[k]) / 1e6);
  std::printf("), largest %u bytes\n", ws.largest);
  std::printf("volume: %.1f MB, %zu items compressed, %zu stored; zip: %.1f MB\n",
              static_cast<double>(ws.volumeBytes) / 1e6, packedItems, ws.items.size() - packedItems,
              static_cast<double>(ws.zipBytes) / 1e6);
  std::uint64_t smallBytes = 0;
  for (std::size_t i : small) smallBytes += ws.items[i].size;
  std::printf("small items (at most %u bytes): %zu, %.0f bytes on average\n", kSmallItemSize, small.size(),
              small.empty() ? 0.0 : static_cast<double>(smallBytes) / static_cast<double>(small.size()));
  std::fflush(stdout);
}

int Run(const char* argv0, bool smoke) {
  Workspace ws;
  std::string error;
  if (!ws.Create(error)) {
    std::fprintf(stderr, "bench_volume: %s\n", error.c_str());
    return 1;
  }
  KeepEngineFilesInBuildTree(ws);
  qelNoWindowInitEngine();

  int result = 1;
  Paths paths;
  do {
    if (!ws.Fill(smoke ? kSmokeShape : kFullShape, error)) break;
    if (!qelCVolFile::Mount(ws.volumePath.c_str())) {
      error = "cannot mount " + ws.volumePath;
      break;
    }
    paths.volume = MakeVolumeReader(ws.items);
    paths.disk = MakeDiskReader(ws.items);
    paths.cfile = MakeClassFileReader(ws.items);
    if (!(paths.physfs = MakePhysfsReader(ws.items, ws.zipPath, argv0, error))) break;
    if (!paths.store.Load(ws.items, ws.volumePath, error)) break;
    if (!(paths.inflate = MakeInflateReader(paths.store, error))) break;
    if (!(paths.libdeflate = MakeLibdeflateReader(paths.store, error))) break;

    std::vector<std::size_t> all, small;
    std::size_t packedItems = 0;
    for (std::size_t i = 0; i < ws.items.size(); ++i) {
      all.push_back(i);
      if (ws.items[i].size <= kSmallItemSize) small.push_back(i);
      if (paths.store.At(i).packed) ++packedItems;
    }
    Describe(ws, packedItems, small);
    std::vector<unsigned char> buffer(ws.largest);
    if (!Verify(ws, paths, buffer)) {
      error = "the paths do not deliver the bytes as made";
      break;
    }
    if (smoke) {
      std::printf("smoke: %zu items read whole through the volume, disk files (plain and the engine's file "
                  "class), PhysicsFS, zlib and libdeflate; all agree\n",
                  ws.items.size());
      result = 0;
      break;
    }

    const std::vector<std::string> volumeFile{ws.volumePath}, zipFile{ws.zipPath};
    std::vector<std::string> diskFiles;
    for (const Item& item : ws.items) diskFiles.push_back(item.diskPath);
    // Each set of items through each path, warm; then the paths that read files, cold.
    struct RunPath {
      const char* name;
      Reader* reader;
      const std::vector<std::string>* dropFiles;
    };
    const RunPath warm[] = {{"volume", paths.volume.get(), nullptr},         {"disk", paths.disk.get(), nullptr},
                            {"cfile", paths.cfile.get(), nullptr},           {"physfs", paths.physfs.get(), nullptr},
                            {"inflate", paths.inflate.get(), nullptr},       {"libdeflate", paths.libdeflate.get(), nullptr}};
    const RunPath cold[] = {{"volume", paths.volume.get(), &volumeFile},
                            {"disk", paths.disk.get(), &diskFiles},
                            {"cfile", paths.cfile.get(), &diskFiles},
                            {"physfs", paths.physfs.get(), &zipFile}};
    const struct {
      const char* name;
      const std::vector<std::size_t>* indexes;
    } sets[] = {{"all", &all}, {"small", &small}};
    auto add = [&](const char* temperature, const RunPath& path, const char* set,
                   const std::vector<std::size_t>* indexes) {
      const std::string name = std::string(temperature) + "/" + path.name + "/" + set;
      benchmark::RegisterBenchmark(name.c_str(), ReadPass, path.reader, indexes, &ws.items, buffer.data(),
                                   path.dropFiles)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    };
    for (const auto& set : sets)
      for (const RunPath& path : warm) add("read", path, set.name, set.indexes);
    for (const auto& set : sets)
      for (const RunPath& path : cold) add("cold", path, set.name, set.indexes);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(stdout);
    result = 0;
  } while (false);

  if (result != 0 && !error.empty()) std::fprintf(stderr, "bench_volume: %s\n", error.c_str());
  paths = Paths{};
  qelCVolFile::Dismount(qelVOLFILE_ALL);
  qelNoWindowQuitEngine();
  ws.Remove();
  return result;
}

}  // namespace
}  // namespace volbench

int main(int argc, char** argv) {
  const bool smoke = benchflags::TakeSmokeFlag(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  return volbench::Run(argv[0], smoke);
}
