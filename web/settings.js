// The page's settings, kept in local storage so that they survive a
// reload, and in the address's query so that a link opens the page set the
// same way. A setting is named by its control's id; only what differs
// from the control's default is written.
//
//   const settings = listomatPage.keepSettings([control, ...]);
//   settings.save();   // after a control changed
(function () {
  'use strict';

  const KEY = 'listomat.settings';

  // A select's value in the address: its option's value without the
  // leading "-" of an option of the tool, "atari" for the empty one.
  const word = (value) => value.replace(/^-/, '') || 'atari';

  function defaultOf(control) {
    if (control.type === 'checkbox') return control.defaultChecked;
    const chosen = [...control.options].find((o) => o.defaultSelected) || control.options[0];
    return chosen ? chosen.value : '';
  }

  const valueOf = (control) => (control.type === 'checkbox' ? control.checked : control.value);

  function write(control, text) {
    if (control.type === 'checkbox') {
      if (text === '1' || text === '0') control.checked = text === '1';
    } else {
      const option = [...control.options].find((o) => word(o.value) === text);
      if (option) control.value = option.value;
    }
  }

  const asText = (control) => (control.type === 'checkbox' ? (control.checked ? '1' : '0') : word(control.value));

  function readStorage() {
    try {
      return JSON.parse(localStorage.getItem(KEY) || '{}') || {};
    } catch (error) {
      return {};
    }
  }

  function keepSettings(controls) {
    const query = new URLSearchParams(location.search);
    const fromLink = controls.some((c) => query.has(c.id));
    const stored = fromLink ? {} : readStorage();
    for (const control of controls) {
      const text = fromLink ? query.get(control.id) : stored[control.id];
      if (typeof text === 'string') write(control, text);
    }

    // The address: the settings that differ from the defaults, in the
    // controls' order, after whatever else its query holds.
    function showInAddress() {
      const params = new URLSearchParams(location.search);
      for (const control of controls) params.delete(control.id);
      for (const control of controls) {
        if (valueOf(control) !== defaultOf(control)) params.set(control.id, asText(control));
      }
      const search = params.toString();
      try {
        history.replaceState(history.state, '', (search ? '?' + search : location.pathname) + location.hash);
      } catch (error) {
        // A browser that will not change the address of a page from disk.
      }
    }

    function save() {
      const kept = {};
      for (const control of controls) {
        if (valueOf(control) !== defaultOf(control)) kept[control.id] = asText(control);
      }
      try {
        localStorage.setItem(KEY, JSON.stringify(kept));
      } catch (error) {
        // Storage refused (a private window, a full quota): the address still holds them.
      }
      showInAddress();
    }

    showInAddress();
    return { save };
  }

  window.listomatPage = Object.assign(window.listomatPage || {}, { keepSettings });
})();
