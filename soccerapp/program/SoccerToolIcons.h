// The symbols of the soccer program's toolbar buttons.
#pragma once

// Registers a symbol for every button of the soccer program's bars (the kit
// draws them at each bar's image size). Safe to call more than once.
void RegisterSoccerToolIcons();
