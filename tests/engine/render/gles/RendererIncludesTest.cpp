// The GL backends draw from the frame snapshot alone: none of their files
// includes an engine header beyond the snapshot, the plain data it names
// (mesh geometry, maths, rectangles) and the log. A component header here
// would let a renderer reach into the live scene again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

TEST(RendererIncludes, TheGlBackendsIncludeNoEngineComponentHeader) {
  const std::set<std::string> allowed = {
      "engine/core/Log.h",           "engine/math/Color.h", "engine/math/Math.h",
      "engine/render/FrameSnapshot.h", "engine/geometry/Mesh.h", "engine/ui/Rect.h",
  };
  const std::filesystem::path root = std::filesystem::path(ORVIK_SOURCE_DIR) / "engine/render/gles";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const std::string prefix = "#include \"engine/";
      if (line.rfind(prefix, 0) != 0) continue;
      const std::string header = line.substr(10, line.find('"', 10) - 10);
      if (header.rfind("engine/render/gles/", 0) == 0) continue;
      EXPECT_TRUE(allowed.count(header) == 1) << entry.path().filename().string() << " includes " << header;
    }
  }
  EXPECT_GT(files, 10);
}

}  // namespace
