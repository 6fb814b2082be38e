// SDL's audio driver for the browser calls two of emscripten's own library
// functions from its inline script, where the linker cannot see the use:
// naming them here as a dependency brings them into the page.
mergeInto(LibraryManager.library, {
  tintabel_audio_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  tintabel_audio_support: function () {},
});
