// zvol: packs files and folders into a data volume, lists, unpacks and verifies one.
#pragma once
#include <string>
#include <vector>

class qelCVolume;

namespace zvol {

// Exit codes.
constexpr int kOk = 0;
constexpr int kFailed = 1;  // the command ran and something failed
constexpr int kUsage = 2;

// "zvol: " and the text on standard error.
void Complain(const std::string& text);
// The pending engine exception's messages, each complained about with the prefix; clears it.
void ComplainAboutException(const std::string& prefix);

int Pack(const std::string& volume, const std::vector<std::string>& sources);
int List(const std::string& volume);
int Unpack(const std::string& volume, const std::string& folder);
int Verify(const std::string& volume);

// Opens the volume for reading into a new engine object; null (after a complaint) when
// the file is not a valid volume. The caller deletes the object.
qelCVolume* OpenForReading(const std::string& volume);

}  // namespace zvol
