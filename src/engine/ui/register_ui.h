// Registers the UI components (Canvas, RectTransform, Image, Text, Button,
// CanvasGroup, Animator, ScrollRect, also named ScrollView).
#pragma once

namespace eng {
void registerUiComponents();
}
