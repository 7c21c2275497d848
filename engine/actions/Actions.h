// All actions in one include, for scenes that build chains of several kinds.
// Animate (frame animation) lives with the sprite frames, not here.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/BlinkAction.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/JumpActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintActions.h"
