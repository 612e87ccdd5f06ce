#include "Platform/Prefs/ProfileStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform::ProfileStorage {

void Sync() {
#ifdef __EMSCRIPTEN__
  // The page's start-up script mounts the database and provides the writer;
  // test programs under node have neither.
  EM_ASM({
    if (Module.storygameSync) Module.storygameSync();
  });
#endif
}

}  // namespace Platform::ProfileStorage
