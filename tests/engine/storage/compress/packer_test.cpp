// The stream packer driven the way item streams drive it: input in pieces,
// output drained through a fixed window, finishing with calls without input.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "korvel_Compress.h"
#include "korvel_Diag.h"
#include "test_support.h"

namespace {

// Failed checks are answered "ignore"; the log and the registry live in the
// build tree, which outlives the engine library's last log line at unload.
struct Unattended {
  // Runs while globals are initialised, before any test body, so the first packer already finds
  // its message box answer and its folders.
  Unattended() {
    std::string folder = std::string(ZEMBRA_TEST_BIN) + "/../test-temp/storage_compress";
    setenv("ZEMBRA_MSGBOX", "ignore", 1);
    setenv("ZEMBRA_TEMP", folder.c_str(), 1);
    setenv("ZEMBRA_REGISTRY", (folder + "/registry").c_str(), 1);
  }
} g_unattended;

using ByteVector = std::vector<BYTE>;

ByteVector RandomData(size_t n, unsigned seed) {
  // A fixed seed makes the same bytes in each run, so a failure can be repeated.
  std::mt19937 gen(seed);
  ByteVector v(n);
  for (BYTE& b : v) b = static_cast<BYTE>(gen());
  return v;
}

ByteVector TextData(size_t n) {
  static const char words[] = "coins, hearts and keys lie on the shelves of the castle ";
  ByteVector v(n);
  // Leaves out the terminating zero, so the phrase repeats without a gap.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>(words[i % (sizeof words - 1)]);
  return v;
}

// Keeps the return codes in the order they came, so a test can check the sequence as well as the
// bytes. If Process gives an unexpected code, the run is handed back early with finished false and
// both totals still 0.
struct PackRun {
  ByteVector stream;
  std::vector<int> results;
  DWORD totalIn = 0;
  DWORD totalOut = 0;
  bool finished = false;
};

// Feeds the data in pieces and collects the output through one reused window. Process answers -1
// when it wants input, -2 when the window is full and 0 when the stream is complete; anything else
// ends the run.
PackRun Pack(const ByteVector& data, int level, size_t piece, size_t window) {
  qelCPacker packer(qelCPacker::mode_COMPRESS, level);
  ByteVector buffer(window);
  PackRun run;
  auto giveWindow = [&] {
    packer.m_lpOutPtr = buffer.data();
    packer.m_dwOutSize = static_cast<DWORD>(window);
  };
  auto drain = [&] {
    // m_dwOutSize counts down the room left, so window minus that is what was written. The window
    // must be handed over again before the next call, since continuing with a full one is an
    // error.
    run.stream.insert(run.stream.end(), buffer.data(), buffer.data() + (window - packer.m_dwOutSize));
    giveWindow();
  };
  giveWindow();
  for (size_t pos = 0; pos < data.size();) {
    size_t n = std::min(piece, data.size() - pos);
    // Set only after the packer has asked for more with -1, so no unread input is replaced.
    packer.m_lpInPtr = data.data() + pos;
    packer.m_dwInSize = static_cast<DWORD>(n);
    pos += n;
    for (;;) {
      int rc = packer.Process();
      run.results.push_back(rc);
      if (rc == -1) break;
      if (rc != -2) return run;
      drain();
    }
  }
  // Calls without input tell the packer that the data has ended, and it starts to write out what
  // it still holds.
  packer.m_lpInPtr = nullptr;
  packer.m_dwInSize = 0;
  // The limit turns a packer that never finishes into a failed test instead of a hang.
  for (int calls = 0; calls < 1000000; ++calls) {
    int rc = packer.Process();
    run.results.push_back(rc);
    // A stream that never saw input asks for some once before it finishes.
    if (rc == -1 && data.empty() && calls == 0) continue;
    if (rc != -2 && rc != 0) return run;
    // Comes before the test for 0, because the last window is usually only partly full and still
    // holds the end of the stream.
    drain();
    if (rc == 0) {
      run.finished = true;
      break;
    }
  }
  run.totalIn = packer.m_dwTotalIn;
  run.totalOut = packer.m_dwTotalOut;
  return run;
}

// Reads `wanted` bytes through output windows of at most `window` bytes,
// handing over stored bytes `piece` at a time when asked; -3 gives up.
struct UnpackRun {
  ByteVector data;
  bool failed = false;
};

UnpackRun Unpack(qelCPacker& packer, const ByteVector& stream, size_t wanted, size_t piece, size_t window) {
  UnpackRun run;
  run.data.resize(wanted);
  size_t delivered = 0, used = 0;
  int calls = 0;
  // Stops as soon as the wanted bytes are there, without waiting for the packer to reach the
  // stream's end; a wrong checksum can therefore go unnoticed here. With nothing wanted, the
  // packer is not called at all.
  while (delivered < wanted) {
    // The last window is cut to what is missing, so the packer cannot write past the result.
    size_t n = std::min(window, wanted - delivered);
    packer.m_lpOutPtr = run.data.data() + delivered;
    packer.m_dwOutSize = static_cast<DWORD>(n);
    for (;;) {
      if (++calls > 1000000) ADD_FAILURE() << "packer loops";
      int rc = packer.Process();
      // A full window is the one good outcome, so exactly n bytes have arrived.
      if (rc == -2) break;
      if (rc == -1 && calls <= 1000000) {
        // Once the stream is used up this is 0, and the packer is called with no input. That is
        // how a truncated stream comes to its error.
        size_t m = std::min(piece, stream.size() - used);
        packer.m_lpInPtr = stream.data() + used;
        packer.m_dwInSize = static_cast<DWORD>(m);
        used += m;
        continue;
      }
      run.failed = true;
      return run;
    }
    delivered += n;
  }
  return run;
}

UnpackRun Unpack(const ByteVector& stream, size_t wanted, size_t piece, size_t window) {
  qelCPacker packer(qelCPacker::mode_DECOMPRESS, 0);
  return Unpack(packer, stream, wanted, piece, window);
}

ByteVector ZlibInflate(const ByteVector& stream, size_t size) {
  // One byte of extra room lets a stream that is too long show up as a longer result.
  ByteVector out(size + 1);
  uLongf len = out.size();
  if (uncompress(out.data(), &len, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) return {};
  out.resize(len);
  return out;
}

TEST(Packer, CompressesRandomBytesThroughASmallWindow) {
  ByteVector data = RandomData(100000, 1);
  // The input goes in as one piece, and 100000 random bytes fill a window of 16384 about six
  // times, so -2 must be seen repeatedly.
  PackRun run = Pack(data, 3, data.size(), 16384);
  ASSERT_TRUE(run.finished);
  // Several "window full" while the input is consumed, then "more input", then
  // the finish: zero or more "window full" and last 0.
  auto firstNeed = std::find(run.results.begin(), run.results.end(), -1);
  ASSERT_NE(firstNeed, run.results.end());
  EXPECT_GE(std::count(run.results.begin(), firstNeed, -2), 2);
  EXPECT_TRUE(std::all_of(run.results.begin(), firstNeed, [](int r) { return r == -2; }));
  EXPECT_EQ(run.results.back(), 0);
  // The range leaves out the first -1 and the closing 0, both checked on their own.
  EXPECT_TRUE(std::all_of(firstNeed + 1, run.results.end() - 1, [](int r) { return r == -2; }));
  EXPECT_EQ(run.totalIn, 100000u);
  EXPECT_EQ(run.totalOut, run.stream.size());
  EXPECT_EQ(ZlibInflate(run.stream, data.size()), data);
}

TEST(Packer, RoundTripsInPiecesAndWindowsOfEverySize) {
  struct Data {
    const char* name;
    ByteVector bytes;
  } inputs[] = {{"empty", {}},
                {"text", TextData(20000)},
                {"zeros", ByteVector(100000, 0)},
                {"random", RandomData(5000, 2)}};
  // Larger than any input here, so std::min reduces it to the full size: one piece or one window.
  const size_t kWhole = ~size_t{0} >> 1;
  for (const Data& in : inputs) {
    // Seven bytes in and five out split headers, codes and checksum across calls, which must not
    // change what the stream decodes to.
    for (size_t piece : {kWhole, size_t{7}}) {
      for (size_t window : {size_t{16384}, size_t{5}}) {
        SCOPED_TRACE(std::string(in.name) + " piece " + std::to_string(piece) + " window " +
                     std::to_string(window));
        PackRun run = Pack(in.bytes, 5, piece, window);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.totalIn, in.bytes.size());
        ASSERT_EQ(ZlibInflate(run.stream, in.bytes.size()), in.bytes);
        // Reading uses sizes different from those used in writing, since the stream must not
        // depend on how it was cut up.
        for (auto [unpackPiece, unpackWindow] : {std::pair{kWhole, kWhole}, std::pair{size_t{11}, size_t{3}}}) {
          UnpackRun back = Unpack(run.stream, in.bytes.size(), unpackPiece, unpackWindow);
          ASSERT_FALSE(back.failed);
          EXPECT_EQ(back.data, in.bytes);
        }
      }
    }
  }
}

TEST(Packer, BadStreamsEndInAnErrorNotALoop) {
  ByteVector data = TextData(3000);
  ByteVector stream = Pack(data, 3, data.size(), 16384).stream;
  ASSERT_GT(stream.size(), 20u);

  ByteVector damaged = stream;
  // The first byte behind the two-byte zlib header; the header itself stays valid.
  damaged[2] ^= 0xFF;
  damaged[stream.size() / 2] ^= 0xFF;
  ByteVector truncated(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
  struct Case {
    const char* name;
    const ByteVector& stream;
    size_t wanted;
  } cases[] = {
      {"damaged", damaged, data.size()},
      {"truncated", truncated, data.size()},
      {"ends before the window is full", stream, data.size() + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last case the stream is sound but holds ten bytes fewer than wanted. The fourth
    // window of 10 bytes can never fill, and that has to count as a failure.
    EXPECT_TRUE(Unpack(c.stream, c.wanted, 64, 1000).failed);
  }
}

// One decompressing packer for stream after stream, as a volume's kept stream uses it:
// after a stream read to its end, one found damaged, and one left half read, each
// Reset starts the next stream clean.
TEST(Packer, ResetStartsEachStreamCleanWhateverTheLastOneLeft) {
  const ByteVector text = TextData(5000), noise = RandomData(3000, 9);
  const ByteVector textStream = Pack(text, 3, text.size(), 16384).stream;
  const ByteVector noiseStream = Pack(noise, 1, noise.size(), 16384).stream;
  ByteVector damaged = textStream;
  damaged[damaged.size() - 2] ^= 0x40;  // the Adler-32
  qelCPacker packer(qelCPacker::mode_DECOMPRESS, 0);
  // The second round also starts the text stream on a packer that has just read another stream.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    packer.Reset(qelCPacker::mode_DECOMPRESS, 0);
    EXPECT_EQ(Unpack(packer, textStream, text.size(), 700, 333).data, text);
    // The wanted bytes were delivered before the checksum was judged; ProcessEnd reads on to the
    // end of the stream and gives 0 if it matches.
    EXPECT_EQ(packer.ProcessEnd(), 0);
    packer.Reset(qelCPacker::mode_DECOMPRESS, 0);
    // The damage is in the checksum alone, so the data still comes out right and just ProcessEnd
    // reports -3.
    EXPECT_EQ(Unpack(packer, damaged, text.size(), 700, 5000).data, text);
    EXPECT_EQ(packer.ProcessEnd(), -3);
    packer.Reset(qelCPacker::mode_DECOMPRESS, 0);
    // Reads 1000 of 3000 bytes and skips ProcessEnd, so the next Reset meets a stream in the
    // middle.
    EXPECT_EQ(Unpack(packer, noiseStream, 1000, 100, 1000).data, ByteVector(noise.begin(), noise.begin() + 1000));
    packer.Reset(qelCPacker::mode_DECOMPRESS, 0);
    EXPECT_EQ(Unpack(packer, noiseStream, noise.size(), 64, 4096).data, noise);
  }
}

TEST(Packer, AnErrorStaysUntilReset) {
  ByteVector garbage = RandomData(100, 5), out(50);
  qelCPacker packer(qelCPacker::mode_DECOMPRESS, 0);
  packer.m_lpOutPtr = out.data();
  packer.m_dwOutSize = 50;
  packer.m_lpInPtr = garbage.data();
  packer.m_dwInSize = 100;
  EXPECT_EQ(packer.Process(), -3);
  // A fresh window does not clear the error; the next call has to give -3 again.
  packer.m_lpOutPtr = out.data();
  packer.m_dwOutSize = 50;
  EXPECT_EQ(packer.Process(), -3);

  // A full window that is not replaced is an error too.
  ByteVector data = TextData(1000);
  // Clears the error and turns the same object from decompressing to compressing.
  packer.Reset(qelCPacker::mode_COMPRESS, 3);
  BYTE tiny[1];
  packer.m_lpOutPtr = tiny;
  packer.m_dwOutSize = 1;
  packer.m_lpInPtr = data.data();
  packer.m_dwInSize = 1000;
  int rc = packer.Process();
  while (rc == -1 && packer.m_dwInSize) rc = packer.Process();
  ASSERT_EQ(rc, -2);
  // The one-byte window is still full and was not replaced.
  EXPECT_EQ(packer.Process(), -3);
}

TEST(Packer, FinishedPackerRefusesWorkUntilReset) {
  ByteVector data = TextData(500), out(1000);
  qelCPacker packer(qelCPacker::mode_COMPRESS, 3);
  auto compress = [&] {
    packer.m_lpOutPtr = out.data();
    packer.m_dwOutSize = 1000;
    packer.m_lpInPtr = data.data();
    packer.m_dwInSize = 500;
    // The input is taken in whole, and -1 asks for more although the output may still be held
    // inside.
    EXPECT_EQ(packer.Process(), -1);
    // With the size at 0 the next call finishes the stream.
    packer.m_dwInSize = 0;
    EXPECT_EQ(packer.Process(), 0);
    return 1000 - packer.m_dwOutSize;
  };
  DWORD first = compress();
  EXPECT_EQ(packer.m_dwTotalIn, 500u);
  EXPECT_EQ(packer.Process(), -3);  // the failed check "m_nState != 4", ignored
  EXPECT_NE(testing_support::ReadFile(qelGetLogName()).find("m_nState != 4"), std::string::npos);

  // Without arguments Reset keeps mode and level, so the same data must give the same length
  // again.
  packer.Reset();
  EXPECT_EQ(packer.m_dwTotalIn, 0u);
  EXPECT_EQ(compress(), first);
  EXPECT_EQ(ZlibInflate(ByteVector(out.begin(), out.begin() + first), 500), data);
}

TEST(Packer, LevelIndexWithoutALevelFailsItsStream) {
  ByteVector data = TextData(100), out(200);
  // The index just past the last level. The constructor cannot return an error, so the failure
  // appears at the first Process.
  qelCPacker packer(qelCPacker::mode_COMPRESS, qelCompressLevelCount);  // failed check, ignored
  packer.m_lpOutPtr = out.data();
  packer.m_dwOutSize = 200;
  packer.m_lpInPtr = data.data();
  packer.m_dwInSize = 100;
  EXPECT_EQ(packer.Process(), -3);
  // A valid level makes the same object usable again.
  packer.Reset(qelCPacker::mode_COMPRESS, 0);
  packer.m_lpOutPtr = out.data();
  packer.m_dwOutSize = 200;
  packer.m_lpInPtr = data.data();
  packer.m_dwInSize = 100;
  EXPECT_EQ(packer.Process(), -1);
  // The call before used up the input, so m_dwInSize is already 0 and this one finishes.
  EXPECT_EQ(packer.Process(), 0);
  EXPECT_EQ(ZlibInflate(ByteVector(out.begin(), out.begin() + (200 - packer.m_dwOutSize)), 100), data);
}

}  // namespace
