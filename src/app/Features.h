#pragma once

/// Starts what stands above the runtime and must be there before the login.
void startCore();

/// Hands the ordered list of features to `FeatureList`, which starts them.
void listFeatures();
