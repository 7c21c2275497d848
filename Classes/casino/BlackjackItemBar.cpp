// The item bar of the table and the icon of the armed item.
#include "casino/BlackjackScene.h"

// SEAM(items): the bar and the icon come with the table's items.
void BlackjackScene::showItemSelectLayer() {}

void BlackjackScene::showCurrentItem(int) {}
