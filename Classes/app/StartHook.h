/* The library's start hook: the shell calls it once, with its Java environment, when it
 * loads the library. It logs one line and creates the one application object. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

void zelvorin_main(void* javaEnvironment);

#ifdef __cplusplus
}
#endif
