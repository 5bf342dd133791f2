#pragma once
// The five play modes: the checked item of the mode menu is the mode.

void OnModeButton();
void SelectSinglePlayMode();
void SelectSingleLoopMode();
void SelectSequentialMode();
void SelectLoopMode();
void SelectRandomMode();

// Whether the mode menu's "循环播放" or "随机播放" is checked, read afresh.
bool LoopModeOn();
bool RandomModeOn();
