// The views that show what only the module gives (the listing, the
// analysis tables, the variables, the trace, the help pages): loaded
// beside the module, after the page has been drawn.
export { ListingView, TablesView, VariablesView } from './grid_views.js';
export { TraceView } from './trace_view.js';
export { HelpView } from './help_view.js';
