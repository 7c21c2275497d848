// The checks made when the game starts or comes back to the foreground.
#include "state/Util.h"

void Util::app_resume() {}
