/*
 * Stores the given ticket number and status as they are, unchecked.
 */
#include "state/KujiInfo.h"

KujiInfo::KujiInfo(int kujiNo, int status) : kujiNo(kujiNo), status(status) {}
