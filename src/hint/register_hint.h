#pragma once

void registerHintComponents();
