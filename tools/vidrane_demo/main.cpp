// Shows a level in a window: its planes scroll at their own pace under the arrow keys (or
// by themselves until a key is pressed), a figure runs along the ground, keys 1 to 4 show
// the video transitions and F2 switches the low detail level.
//
//   vidrane_demo [LEVEL SPRITE] [--data FOLDER] [--frames N] [--png FILE] [--fps N]
//
// Without files it makes its own level and sprite in a temporary folder. With --data it
// mounts the data volumes (*.vol) of FOLDER and loads LEVEL and SPRITE by name from them
// first, from the disk second. With --frames it ends after N frames, saving the last one
// to --png FILE when given.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "demo_files.h"
#include "hostrel/hostrel.h"
#include "korvel_Engine.h"
#include "korvel_VolFile.h"
#include "platform/files.h"
#include "platform/window.h"
#include "vidrane/files.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"
#include "volume_source/volume_source.h"

namespace {

struct Options {
  std::string level;
  std::string sprite;
  long frames = 0;  // 0: until the window closes
  std::string png;
  int fps = 35;
  std::string data;  // folder of data volumes
};

bool parse(int argc, char** argv, Options& o) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--frames" && has_value) {
      o.frames = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--png" && has_value) {
      o.png = argv[++i];
    } else if (a == "--fps" && has_value) {
      o.fps = std::atoi(argv[++i]);
    } else if (a == "--data" && has_value) {
      o.data = argv[++i];
    } else if (!a.empty() && a[0] != '-') {
      files.push_back(a);
    } else {
      return false;
    }
  }
  if (files.size() == 2) {
    o.level = files[0];
    o.sprite = files[1];
  }
  // Names to look up in the volumes must be given.
  if (!o.data.empty() && files.empty()) return false;
  return (files.empty() || files.size() == 2) && o.frames >= 0;
}

// A fresh folder in the private temporary folder, removed at the end.
struct Scratch {
  std::string path;
  Scratch() {
    std::random_device random;
    path = plat::TempFolder() + "/vidrane_demo-" + std::to_string(random());
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Sprites and levels keep the name they were loaded by, which is short: files are loaded
// by their base names, and this reader knows the whole paths.
std::map<std::string, std::string>& known_files() {
  static std::map<std::string, std::string> files;
  return files;
}

bool read_known(const char* name, std::vector<std::uint8_t>& bytes, std::string& error) {
  const auto it = known_files().find(name);
  return vidrane::read_disk_file(it != known_files().end() ? it->second.c_str() : name, bytes, error);
}

// The short name to load a file by; ext is added to a name without an extension, as the
// library's loaders do.
std::string know(std::string path, const char* ext) {
  if (!std::filesystem::path(path).has_extension()) path += ext;
  const std::string name = std::filesystem::path(path).filename().string();
  known_files()[name] = path;
  return name;
}

// The engine runs (started without a window) while the data volumes are mounted; they
// are read before the disk.
struct MountedData {
  bool on = false;
  bool mount(const std::string& folder) {
    on = true;
    qelNoWindowInitEngine();
    InstallVolumeFileSource();
    return qelCVolFile::MountPathList((folder + "/*.vol").c_str()) != 0;
  }
  ~MountedData() {
    if (!on) return;
    RemoveVolumeFileSource();
    qelCVolFile::Dismount(qelVOLFILE_ALL);
    qelNoWindowQuitEngine();
  }
};

LRESULT demo_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case win::WM_KEYDOWN:
      if (wParam == win::VK_ESCAPE) win::DestroyWindow(hwnd);
      return 0;
    case win::WM_DESTROY:
      Video::attach(nullptr);
      win::PostQuitMessage(0);
      return 0;
    default: return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Where the view looks and how it moves.
struct Camera {
  int x = 0;
  int y = 140;
  int direction = 2;  // pixels a frame while it moves by itself
  bool by_itself = true;

  void step(int level_width) {
    const bool keys = Kbd::press(76) || Kbd::press(82) || Kbd::press(85) || Kbd::press(68);
    if (keys) by_itself = false;
    if (by_itself) {
      x += direction;
      if (x <= 0 || x >= level_width - Video::width) direction = -direction;
    } else {
      x += 4 * ((Kbd::press(82) ? 1 : 0) - (Kbd::press(76) ? 1 : 0));
      y += 4 * ((Kbd::press(68) ? 1 : 0) - (Kbd::press(85) ? 1 : 0));
    }
    x = std::clamp(x, 0, std::max(0, level_width - Video::width));
    y = std::clamp(y, 0, Level::max_sy - Video::height);
  }
};

// The right edge of everything on the level's planes, so the view knows where to turn.
int level_width(Level& level) {
  int right = Video::width;
  for (int n = 1; n < level.size; ++n) {
    const Lobject& o = level[n];
    const Frame* f = level.sprites.soper(o.sprite).frame_at(o.frame);
    right = std::max(right, o.x + (f ? f->right : 1));
  }
  return right;
}

// The top of the ground under column x: the highest visible record of the object layer
// that covers it (or the view's bottom when none does).
int ground_under(Level& level, int x, int y0) {
  int top = y0 + Video::height;
  const Plane& p = level.plane[level.object_layer - 1][level.active[level.object_layer - 1]];
  for (int n = p.first; n < p.first + p.count; ++n) {
    const Lobject& o = level[n];
    const Frame* f = level.sprites.soper(o.sprite).frame_at(o.frame);
    if (f && f->width >= 32 && x >= o.x + f->left && x < o.x + f->right) top = std::min(top, o.y + f->top);
  }
  return top;
}

void draw(Level& level, Sprite& runner, const Camera& cam, long frame) {
  Screen& screen = *Video::get_screen();
  screen.origin(0, 0);
  screen.fill(demo::sky);
  for (const char* c = "123456789"; *c; ++c) {
    const char plane[2] = {*c, 0};
    level.look_at(cam.x, cam.y, Video::width, Video::height, plane, 1, 1);
    screen.origin(level.org_x, level.org_y);
    for (const std::uint16_t* n = level.visible(); *n; ++n) {
      const Lobject& o = level[*n];
      if (!o.is_hidden()) screen.draw(o.x, o.y, level.sprites.soper(o.sprite), o.frame, 0, 0);
    }
    if (*c - '0' == level.object_layer && runner.phases > 0) {
      const int rx = cam.x + Video::width / 2;
      screen.draw(rx, ground_under(level, rx, cam.y), runner, static_cast<int>(frame / 4 % runner.phases), 0, 0);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: vidrane_demo [LEVEL SPRITE] [--data FOLDER] [--frames N] [--png FILE] [--fps N]\n");
    return 2;
  }
  Scratch scratch;
  if (options.level.empty()) {
    std::string error;
    if (!demo::make_files(scratch.path, options.level, options.sprite, error)) {
      std::fprintf(stderr, "vidrane_demo: cannot make the demo files: %s\n", error.c_str());
      return 1;
    }
  }
  MountedData mounted;
  std::string level_name, sprite_name;
  if (!options.data.empty()) {
    if (!mounted.mount(options.data)) {
      std::fprintf(stderr, "vidrane_demo: no data volumes in %s\n", options.data.c_str());
      return 1;
    }
    level_name = options.level;
    sprite_name = options.sprite;
  } else {
    vidrane::set_file_reader(read_known);
    level_name = know(options.level, ".lvl");
    sprite_name = know(options.sprite, ".spr");
  }
  Level level;
  Sprite runner;
  if (!level.load(level_name.c_str())) {
    std::fprintf(stderr, "vidrane_demo: %s\n", level.error());
    return 1;
  }
  if (!runner.load(sprite_name.c_str())) {
    std::fprintf(stderr, "vidrane_demo: %s\n", runner.error());
    return 1;
  }
  if (level.object_layer < 1 || level.object_layer > Level::max_planes) level.object_layer = 1;

  win::WNDCLASS wc{};
  wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
  wc.lpfnWndProc = demo_proc;
  wc.hInstance = win::GetModuleHandle(nullptr);
  wc.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(win::GetStockObject(win::BLACK_BRUSH));
  wc.lpszClassName = "vidraneDemoClass";
  if (!win::RegisterClass(&wc)) {
    std::fprintf(stderr, "vidrane_demo: cannot register the window class\n");
    return 1;
  }
  HWND window = win::CreateWindow("vidraneDemoClass", "vidrane demo", win::WS_OVERLAPPEDWINDOW, win::CW_USEDEFAULT,
                                  win::CW_USEDEFAULT, win::CW_USEDEFAULT, win::CW_USEDEFAULT, nullptr, nullptr,
                                  wc.hInstance, nullptr);
  if (!window) {
    std::fprintf(stderr, "vidrane_demo: cannot create the window\n");
    return 1;
  }
  win::ShowWindow(window, win::SW_SHOWDEFAULT);
  win::UpdateWindow(window);
  Video::attach(window);
  Video::max_frame_rate = options.fps;

  const int width = level_width(level);
  Camera cam;
  cam.x = std::clamp(level.start_x - Video::width / 2, 0, std::max(0, width - Video::width));
  int exit_code = 0;
  long frame = 0;
  for (bool running = true; running;) {
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
      if (msg.message == win::WM_QUIT) {
        running = false;
        break;
      }
      win::TranslateMessage(&msg);
      win::DispatchMessage(&msg);
    }
    if (!running || !win::IsWindow(window)) break;

    cam.step(width);
    int release = 0;
    for (int mode = 1; mode <= 4; ++mode)
      if (Kbd::struck('0' + mode)) release = mode;
    if (Kbd::struck(2)) Video::set_low_detail_level(!Video::low_detail_level());
    draw(level, runner, cam, frame);
    Video::release_screen(release);
    Video::show_screen();
    ++frame;

    if (options.frames && frame >= options.frames) {
      if (!options.png.empty() && !Video::save_frame(options.png.c_str())) {
        std::fprintf(stderr, "vidrane_demo: cannot save %s\n", options.png.c_str());
        exit_code = 1;
      }
      win::DestroyWindow(window);
    }
  }
  win::UnregisterClass("vidraneDemoClass", wc.hInstance);
  return exit_code;
}
