// Started by the launcher tests as the game would be: notes the folder it was
// started in and its arguments in "started.txt" there.
#include <filesystem>
#include <fstream>

int main(int argc, char**) {
  std::ofstream out("started.txt");
  out << std::filesystem::current_path().string() << "\n" << argc << "\n";
  return 0;
}
