#pragma once

// Splash loader, main menu, level selection, skin shop and coin shop.
void registerMenuComponents();
