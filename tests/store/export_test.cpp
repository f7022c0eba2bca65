// The shared library exports the eleven store functions by name and nothing else.
#include <dlfcn.h>

#include "support.h"

namespace quendex_test {
namespace {

TEST(ExportTest, ExactlyTheStoreFunctionsAreExported) {
  void* library = ::dlopen(QUENDEX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  for (const char* name :
       {"CREATEISAM", "OPENISAM", "CLOSEISAM", "STOREISAM", "MODIFYISAM", "DELETEISAM", "READISAM",
        "READFIRSTISAM", "READNEXTISAM", "ERRORISAM", "WEP"}) {
    EXPECT_NE(::dlsym(library, name), nullptr) << name;
  }
  // Internal functions stay hidden.
  EXPECT_EQ(::dlsym(library, "_ZN7quendex5FilesEv"), nullptr);
  EXPECT_EQ(::dlsym(library, "_ZN7quendex10StatusTextEs"), nullptr);
  using Exit = int16_t (*)(int16_t);
  EXPECT_EQ(reinterpret_cast<Exit>(::dlsym(library, "WEP"))(0), 1);
  ::dlclose(library);
}

}  // namespace
}  // namespace quendex_test
