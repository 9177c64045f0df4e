// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
#pragma once

#include <string>

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending in '/'.
  const std::string& Path() const { return FPath; }
  std::string operator/(const std::string& name) const { return FPath + name; }

  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;

private:
  std::string FPath;
};

// Any file's bytes by full path ("" when it cannot be read), and a file written whole, its
// folders made first.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Takes every name a damaged file at `path` could be set aside under (path.bad, path.bad2 ...
// path.bad1000), so the damaged file has to stay where it is.
void TakeEverySetAsideName(const std::string& path);
